/*
 * Reads an interface's built-in XML once into lookup tables of method signatures and properties,
 * keeping the raw text for introspection. A missing or malformed resource ends the program, so a
 * caller never gets a half-filled table.
 */
#include "dbus/InterfaceTable.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>

namespace ledgora::dbus {

InterfaceTable InterfaceTable::load(const QString& name) {
    InterfaceTable table;
    table.name = name;
    QFile file(QStringLiteral(":/dbus/") + name + QStringLiteral(".xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        // The file is built into the program: without it the build itself is broken.
        std::fprintf(stderr, "ledgora: the interface %s is not built in\n", qPrintable(name));
        std::abort();
    }
    table.xml = QString::fromUtf8(file.readAll());
    QXmlStreamReader reader(table.xml);
    QString method;
    // atEnd() also turns true on a parse error, so malformed XML leaves the loop and is caught by
    // hasError() below.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            if (reader.name() == QLatin1String("method")) {
                method = attributes.value(QLatin1String("name")).toString();
                // Entered with an empty signature, so a method without input arguments is still
                // known. Each input type is then appended in order: "as" followed by "i" gives
                // "asi".
                table.methods.insert(method, QString());
            } else if (reader.name() == QLatin1String("arg") && !method.isEmpty() &&
                       attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
                table.methods[method] += attributes.value(QLatin1String("type")).toString();
            } else if (reader.name() == QLatin1String("property")) {
                table.properties.insert(
                    attributes.value(QLatin1String("name")).toString(),
                    {attributes.value(QLatin1String("type")).toString(),
                     attributes.value(QLatin1String("access")) == QLatin1String("readwrite")});
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("method")) {
            // Cleared so that an arg outside a method, such as a signal's, is not added to the
            // last signature.
            method.clear();
        }
    }
    if (reader.hasError()) {
        std::fprintf(stderr, "ledgora: the interface %s is not well formed: %s\n", qPrintable(name),
                     qPrintable(reader.errorString()));
        std::abort();
    }
    return table;
}

}  // namespace ledgora::dbus
