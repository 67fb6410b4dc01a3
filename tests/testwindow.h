#ifndef TESTWINDOW_H
#define TESTWINDOW_H

#include <QString>

class MainWindow;
class MTreeView;
class QAction;
class QComboBox;
class QPushButton;
class QWidget;

// Helpers to reach the window's parts the way a user would see them.
namespace TestWindow {

QComboBox *driveBox(MainWindow &window);
MTreeView *audioTree(MainWindow &window);
MTreeView *playlistTree(MainWindow &window);
// Adds root to the drive box (if missing) and chooses it.
void chooseDrive(MainWindow &window, const QString &root);
// Waits until the entry at path is shown in the tree, then presses it with
// the mouse, and waits for what the press shows; false if it never showed.
bool press(MTreeView *tree, const QString &path);
// The first push button inside parent with this caption; null if none.
QPushButton *button(QWidget *parent, const QString &caption);
// Clicks the first visible button inside parent with this caption; false
// if there is none.
bool pressButton(QWidget *parent, const QString &caption);

// Waits until what the window queued on the drive is done and told
// (messages answered by whoever answers them): a change a user makes is
// queued, and the window goes on at once.
bool settle(QWidget *partOfTheWindow);

// Edit > Undo and Edit > Redo, as a user chooses them, then settle();
// false when the action is off.
bool undo(QWidget *partOfTheWindow);
bool redo(QWidget *partOfTheWindow);

// The window's menu action with this text, "&" marks aside ("Check
// Drive..."); null if none.
QAction *menuAction(MainWindow &window, const QString &text);

} // namespace TestWindow

#endif
