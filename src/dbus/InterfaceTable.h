#pragma once

#include <QHash>
#include <QString>

namespace ledgora::dbus {

// The members of one interface as its introspection XML (in this folder) declares them: the
// service answers introspection with that XML and checks every call against it.
struct InterfaceTable {
    struct Property {
        QString type;
        bool writable = false;
    };
    QString name;
    QString xml;                      // the <interface> element, as introspection gives it
    QHash<QString, QString> methods;  // name -> signature of the input arguments
    QHash<QString, Property> properties;

    // The interface in the resource ":/dbus/<name>.xml".
    static InterfaceTable load(const QString& name);
};

}  // namespace ledgora::dbus
