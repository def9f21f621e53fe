// Every command component of the main window in one table: tool buttons, menu items, separators,
// the grade submenu and the grade selector, each with its object name, caption or hint, image,
// trigger, command, shortcut and starting state. The window builds its tool bars and menus from it,
// and the busy state disables exactly the entries marked for it.
#ifndef OLVAR_UI_ACTION_TABLE_H
#define OLVAR_UI_ACTION_TABLE_H

#include <vector>

namespace olvar {

// Where a component sits.
enum class Place {
  kNone,
  kToolBar1,
  kToolBar2,
  kGameMenu,
  kViewMenu,
  kOptionMenu,
  kSelectionMenu,
  kGradeSubmenu,
  kBoardSizeSubmenu,
  kHelpMenu,
  kPopupMenu,
};

// What kind of component an entry builds.
enum class Kind {
  kButton,     // a tool button
  kItem,       // a menu item
  kSeparator,  // a separator line in a tool bar or menu
  kSubmenu,    // a submenu: the grades in the Selection menu, the board sizes in the View menu
  kSelector,   // the grade selector in ToolBar2
  kIndicator,  // the side-to-move indicator in ToolBar2 (no command)
};

// Which image list an image index refers to.
enum class Images { kNone, kTools, kStones };

// How a tool button reports: on release of the left button only, on release of any button, or
// on a click. Menu items always use kClick. The window's dispatcher honours it, so a command
// never looks at the mouse button itself.
enum class Trigger { kReleaseLeft, kReleaseAny, kClick };

// The commands of the window: one for each thing a component does, however many components
// reach it.
enum class Command {
  kNone,
  // A new game after the offer to save: the tool button asks in English, the items in Chinese.
  kNewGame,
  kOpenGame,             // Open
  kSaveGame,             // Save, then "Continue it?"
  kStepBack,             // Backward
  kStepForward,          // Forward
  kGoToFirst,            // First move
  kGoToLast,             // Last move
  kTakeBackMyMove,       // back to the last position where the user is to move
  kStopComputing,        // Stop computing
  kStartComputing,       // Start computing
  kCyclePlayMode,        // next PlayMode
  kToggleReminder,       // Reminder on or off
  kToggleRule,           // Renju or Gomoku
  kChooseGrade,          // the entry's Value is the grade (a GradeChoice number)
  kShowToolBar1,         // show or hide ToolBar1
  kShowToolBar2,         // show or hide ToolBar2
  kShowCoordinates,      // draw the column letters and row numbers in the board's margin, or not
  kSetBoardSize,         // the entry's Value is the board size in percent
  kShowForbiddenPoints,  // mark Black's forbidden points, or not
  kShowAbout,            // the About box
  kQuit,                 // close the main window
};

struct ActionEntry {
  const char* Name;  // object name ("" for an unnamed tool-bar separator)
  Place Where;
  Kind What;
  const char* Text;  // menu caption with its '&' access key, or a tool button's hint (UTF-8)
  Images List;
  int Image;  // starting image index, -1 for none
  Trigger On;
  Command Does;
  bool Checkable;     // menu item with a check mark, or a tool button that is always pressed
  bool Checked;       // starting check mark or pressed state
  bool BusyDisabled;  // disabled while the busy state lasts
  const char* Keys = nullptr;  // the keyboard shortcut shown beside a menu item, or none
  int Value = 0;               // the grade of a grade item, the percentage of a board-size item
  Place Items = Place::kNone;  // the place whose entries a submenu holds
};

// The whole table, in the order the components appear in their tool bar or menu.
const std::vector<ActionEntry>& ActionTable();

// A top-level menu of the main menu: its object name, caption and place.
struct MenuEntry {
  const char* Name;
  const char* Text;
  Place Where;
};

// The top-level menus in menu-bar order.
const std::vector<MenuEntry>& MainMenus();

// The captions of the grade selector's items, Monkpig .. Domini, then Master; item k is the
// GradeChoice numbered k.
const std::vector<const char*>& GradeNames();

}  // namespace olvar

#endif  // OLVAR_UI_ACTION_TABLE_H
