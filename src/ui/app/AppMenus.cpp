/*
 * Builds one shared set of actions for the application's menus and gives a window a menu bar
 * showing them. Application commands run callbacks handed in at construction, while Print, Undo
 * and Redo look up the active window's own commands when triggered, and the editing items act on
 * the focused text field. Enabled states and changing titles are recomputed together on focus
 * changes, undo stack changes and menu opening, from the controller, the active window and the
 * field. The position of an action in the edit list carries meaning across construction,
 * validation and menu layout.
 */
#include "ui/app/AppMenus.h"

#include "app/KController.h"
#include "ui/import/UndoImport.h"
#include "ui/support/Texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace ledgora::ui {

namespace {

// The text field an edit command acts on: the focused field, or the text of a focused
// combo box.
QLineEdit* focusedField() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focus)) {
        return field;
    }
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
        // An editable combo box takes the focus on behalf of its inner line edit, so the cast
        // above misses it. A combo box that is not editable has no line edit and gives null here,
        // the same as no field at all.
        return combo->lineEdit();
    }
    return nullptr;
}

}  // namespace

// The controller is kept by reference and must outlive this object. The closing validate()
// dereferences print_, undoImport_ and the first two edit actions, so it has to stay after their
// creation.
AppMenus::AppMenus(const KController& controller, AppCommands commands, QObject* parent)
    : QObject(parent), controller_(controller), commands_(std::move(commands)) {
    newRecord_ =
        make(texts::Menus::tr("&New Record"), MenuCommand::NewRecord, commands_.showInputWindow);
    newRecord_->setShortcut(QKeySequence::New);
    // The window is looked up when the action fires, not captured, because one Print action serves
    // the menu bars of several windows.
    print_ = make(texts::Menus::tr("&Print..."), MenuCommand::Print, [this] {
        if (const WindowCommands* window = activeCommands(); window && window->print) {
            window->print();
        }
    });
    print_->setShortcut(QKeySequence::Print);
    print_->setEnabled(false);
    restore_ = make(texts::Menus::tr("Restore from &Backup..."), MenuCommand::RestoreFromBackup,
                    commands_.showRestoreWindow);
    otherDevices_ = make(texts::Menus::tr("Other &Devices' Changes..."),
                         MenuCommand::OtherDevicesChanges, commands_.showSyncReviewWindow);
    closeWindow_ = make(texts::Menus::tr("&Close Window"), MenuCommand::CloseWindow, [] {
        if (QWidget* window = QApplication::activeWindow()) {
            window->close();
        }
    });
    closeWindow_->setShortcut(QKeySequence::Close);
    quit_ = make(texts::Menus::tr("&Quit"), MenuCommand::Quit, commands_.quit);
    quit_->setShortcut(QKeySequence::Quit);
    // On macOS Qt uses the role to move the item into the application menu; Preferences and About
    // below get theirs for the same reason.
    quit_->setMenuRole(QAction::QuitRole);

    struct EditCommand {
        const char* text;
        QKeySequence::StandardKey key;
        void (*edit)(QWidget&);  // null for Undo and Redo, which reach the window's changes too
    };
    // The order is a contract: validate() pairs its flags with these entries by index, install()
    // places separators by index, and undoAction() and redoAction() take entries 0 and 1. A new
    // entry means changing those places too.
    static const EditCommand editCommands[] = {
        {QT_TRANSLATE_NOOP("Menus", "&Undo"), QKeySequence::Undo, nullptr},
        {QT_TRANSLATE_NOOP("Menus", "&Redo"), QKeySequence::Redo, nullptr},
        {QT_TRANSLATE_NOOP("Menus", "Cu&t"), QKeySequence::Cut,
         [](QWidget& w) { static_cast<QLineEdit&>(w).cut(); }},
        {QT_TRANSLATE_NOOP("Menus", "&Copy"), QKeySequence::Copy,
         [](QWidget& w) { static_cast<QLineEdit&>(w).copy(); }},
        {QT_TRANSLATE_NOOP("Menus", "&Paste"), QKeySequence::Paste,
         [](QWidget& w) { static_cast<QLineEdit&>(w).paste(); }},
        {QT_TRANSLATE_NOOP("Menus", "&Delete"), QKeySequence::UnknownKey,
         [](QWidget& w) { static_cast<QLineEdit&>(w).del(); }},
        {QT_TRANSLATE_NOOP("Menus", "Select &All"), QKeySequence::SelectAll,
         [](QWidget& w) { static_cast<QLineEdit&>(w).selectAll(); }},
    };
    for (const EditCommand& command : editCommands) {
        const QString title = texts::Menus::tr(command.text);
        QAction* action = nullptr;
        if (command.edit) {
            action = makeEdit(title, command.edit);
        } else {
            const bool undo = command.key == QKeySequence::Undo;
            action = new QAction(title, this);
            connect(action, &QAction::triggered, this, [this, undo] { undoOrRedo(undo); });
        }
        // Keeps the plain title, since validate() replaces the text of Undo and Redo with one
        // naming the change and needs the original to go back to.
        action->setProperty("title", title);
        if (command.key != QKeySequence::UnknownKey) {
            action->setShortcut(command.key);
            // The focused field answers its own standard keys; the menu item is for the mouse
            // and for the keys a field does not know.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        edit_.append(action);
    }
    import_ = make(texts::Menus::tr("&Import Statement..."), MenuCommand::ImportStatement,
                   commands_.showImportWindow);
    export_ = make(texts::Menus::tr("&Export..."), MenuCommand::Export, commands_.showExportDialog);
    undoImport_ =
        make(undoImportMenuText(controller_), MenuCommand::UndoImport, commands_.undoImport);
    findAll_ = make(texts::Menus::tr("Find in All &Months..."), MenuCommand::FindInAllMonths,
                    commands_.showSearchWindow);
    findAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    preferences_ = make(texts::Menus::tr("Pre&ferences..."), MenuCommand::Preferences,
                        commands_.showPrefWindow);
    preferences_->setShortcut(QKeySequence::Preferences);
    preferences_->setMenuRole(QAction::PreferencesRole);

    list_ = make(texts::Menus::tr("&List"), MenuCommand::List, commands_.showListWindow);
    list_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    chart_ = make(texts::Menus::tr("C&hart"), MenuCommand::Chart, commands_.showGraphWindow);
    chart_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    balance_ =
        make(texts::Menus::tr("&Balance"), MenuCommand::Balance, commands_.showBalanceWindow);
    balance_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    about_ = make(texts::Menus::tr("&About Ledgora"), MenuCommand::About, commands_.about);
    about_->setMenuRole(QAction::AboutRole);
    // Undo and Print follow the window and the field that have the focus.
    connect(qApp, &QApplication::focusChanged, this, &AppMenus::validate);
    validate();
}

// The pointer refers into the hash, so use it at once and don't keep it across an install() or a
// window's destruction. With no active window the key is null, which is never inserted, and the
// result is null.
const WindowCommands* AppMenus::activeCommands() const {
    const auto found = windowCommands_.constFind(QApplication::activeWindow());
    return found == windowCommands_.constEnd() ? nullptr : &found.value();
}

// The field wins only while it has a step of its own to give. After two edits in a field, two
// undos take those back and a third reaches the window's stack. validate() applies the same
// precedence, so the menu text names the change that will be affected.
void AppMenus::undoOrRedo(bool undo) {
    if (QLineEdit* field = focusedField();
        field && !field->isReadOnly() &&
        (undo ? field->isUndoAvailable() : field->isRedoAvailable())) {
        undo ? field->undo() : field->redo();
        return;
    }
    if (const WindowCommands* window = activeCommands(); window && window->undoStack) {
        undo ? window->undoStack->undo() : window->undoStack->redo();
    }
}

QAction* AppMenus::make(const QString& text, MenuCommand which,
                        const std::function<void()>& command) {
    auto* action = new QAction(text, this);
    // An empty callback leaves the action unconnected, as calling an empty std::function would
    // throw. The action is still registered, so the controller decides its enabled state either
    // way.
    if (command) {
        connect(action, &QAction::triggered, this, [command] { command(); });
    }
    commandActions_.append({action, which});
    return action;
}

// These actions stay out of commandActions_: their state depends on the field, not on the
// controller. The callbacks cast their QWidget to QLineEdit without a check, which holds because
// only focusedField() supplies the argument.
QAction* AppMenus::makeEdit(const QString& text, void (*edit)(QWidget&)) {
    auto* action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [edit] {
        if (QLineEdit* field = focusedField()) {
            edit(*field);
        }
    });
    return action;
}

void AppMenus::validate() {
    for (const auto& [action, command] : commandActions_) {
        // Print depends on whether the active window offers a print command, so it is set
        // separately below.
        if (action != print_) {
            action->setEnabled(controller_.validateMenuItem(command));
        }
    }
    undoImport_->setText(undoImportMenuText(controller_));
    const WindowCommands* window = activeCommands();
    print_->setEnabled(window && window->print);
    QLineEdit* field = focusedField();
    const bool editable = field && !field->isReadOnly();
    const bool selection = field && field->hasSelectedText();
    // A field's own typing comes first; then the changes the window keeps.
    const bool fieldUndo = editable && field->isUndoAvailable();
    const bool fieldRedo = editable && field->isRedoAvailable();
    const QUndoStack* stack = window ? window->undoStack : nullptr;
    // The stack counts only when the field has nothing to undo. That also keeps the plain "Undo"
    // title while typing can be taken back.
    const bool stackUndo = !fieldUndo && stack && stack->canUndo();
    const bool stackRedo = !fieldRedo && stack && stack->canRedo();
    // With a stack whose undoText() is "Add", the item reads "Undo Add"; otherwise the stored
    // title returns.
    edit_[0]->setText(stackUndo ? texts::Menus::tr("&Undo %1").arg(stack->undoText())
                                : edit_[0]->property("title").toString());
    edit_[1]->setText(stackRedo ? texts::Menus::tr("&Redo %1").arg(stack->redoText())
                                : edit_[1]->property("title").toString());
    // Undo, redo, cut, copy, paste, delete, select all.
    const bool enabled[] = {fieldUndo || stackUndo,
                            fieldRedo || stackRedo,
                            editable && selection,
                            selection,
                            editable,
                            editable && selection,
                            field != nullptr && !field->text().isEmpty()};
    // Relies on edit_ having no more entries than the seven flags above.
    for (qsizetype i = 0; i < edit_.size(); ++i) {
        edit_[i]->setEnabled(enabled[i]);
    }
}

void AppMenus::install(QMainWindow& window, QMenu* windowMenu, const WindowCommands& commands) {
    // A window with neither command is not recorded, so activeCommands() gives null for it, just
    // as for an unknown window.
    if (commands.undoStack || commands.print) {
        windowCommands_.insert(&window, commands);
        // By the time destroyed is emitted the window is partly torn down, so the pointer serves
        // only as a key. Removing the entry keeps a later window at the same address from picking
        // up old commands.
        connect(&window, &QObject::destroyed, this,
                [this, key = &window] { windowCommands_.remove(key); });
        if (commands.undoStack) {
            connect(commands.undoStack, &QUndoStack::indexChanged, this, &AppMenus::validate);
        }
    }
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(texts::Menus::tr("&File"));
    file->addAction(newRecord_);
    file->addSeparator();
    file->addAction(print_);
    for (QAction* action : commands.fileActions) {
        file->addAction(action);
    }
    file->addSeparator();
    file->addAction(import_);
    file->addAction(export_);
    file->addAction(restore_);
    file->addAction(otherDevices_);
    file->addSeparator();
    file->addAction(closeWindow_);
    file->addAction(quit_);

    QMenu* edit = bar->addMenu(texts::Menus::tr("&Edit"));
    for (qsizetype i = 0; i < edit_.size(); ++i) {
        // Gives Undo, Redo, Undo Import, a separator, Cut to Delete, a separator, then Select All.
        if (i == 2) {
            edit->addAction(undoImport_);
        }
        if (i == 2 || i == 6) {
            edit->addSeparator();
        }
        edit->addAction(edit_[i]);
    }
    edit->addSeparator();
    edit->addAction(findAll_);
    edit->addSeparator();
    edit->addAction(preferences_);

    if (windowMenu) {
        bar->addMenu(windowMenu);
    }

    QMenu* windows = bar->addMenu(texts::Menus::tr("&Window"));
    // The input window is shown by New Record and can be chosen when New Record can.
    QAction* input = windows->addAction(texts::Menus::tr("&Input"));
    // Going through newRecord_ runs the same callback, and trigger() does nothing while that
    // action is disabled.
    connect(input, &QAction::triggered, newRecord_, &QAction::trigger);
    connect(newRecord_, &QAction::enabledChanged, input, &QAction::setEnabled);
    // enabledChanged reports only later changes, so the present state is copied once.
    input->setEnabled(newRecord_->isEnabled());
    windows->addAction(list_);
    windows->addAction(chart_);
    windows->addAction(balance_);

    QMenu* help = bar->addMenu(texts::Menus::tr("&Help"));
    help->addAction(about_);

    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        // Selecting text moves no focus and touches no undo stack, so the states are refreshed
        // just before a menu appears.
        connect(menu, &QMenu::aboutToShow, this, &AppMenus::validate);
    }
}

}  // namespace ledgora::ui
