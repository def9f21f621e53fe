// Every command component of the main window in one table: tool buttons, menu items, separators,
// the grade submenu and the grade selector, each with its object name, caption or hint, image,
// trigger, handler and starting state. The window builds its tool bars and menus from it, and the
// busy state disables exactly the entries marked for it.
#ifndef OLVAR_UI_ACTION_TABLE_H
#define OLVAR_UI_ACTION_TABLE_H

#include <vector>

namespace olvar {

// Where a component sits.
enum class Place {
  kToolBar1,
  kToolBar2,
  kGameMenu,
  kViewMenu,
  kOptionMenu,
  kSelectionMenu,
  kGradeSubmenu,
  kHelpMenu,
  kPopupMenu,
};

// What kind of component an entry builds.
enum class Kind {
  kButton,     // a tool button
  kItem,       // a menu item
  kSeparator,  // a separator line in a tool bar or menu
  kSubmenu,    // the grade submenu inside the Selection menu
  kSelector,   // the grade selector in ToolBar2
  kIndicator,  // the side-to-move indicator in ToolBar2 (no handler)
};

// Which image list an image index refers to.
enum class Images { kNone, kTools, kStones };

// How a tool button reports: on release of the left button only, on release of any button, or
// on a click. Menu items always use kClick.
enum class Trigger { kReleaseLeft, kReleaseAny, kClick };

// The handlers (named after the form's own handlers).
enum class Handler {
  kNone,
  kNewGameButtonMouseUp,   // New with the English prompt
  kOpenGameButtonMouseUp,  // Open
  kSaveGameButtonMouseUp,  // SaveGame(1)
  kBackButtonMouseUp,      // StepBack
  kReDoButtonMouseUp,      // StepForward
  kToBeginButtonMouseUp,   // GoToFirst
  kToEndButtonMouseUp,     // GoToLast
  kStopThinkButtonClick,   // Stop computing
  kcsbuttonClick,          // next PlayMode
  kYNbuttonClick,          // toggle Reminder
  kfindbestbuttonMouseUp,  // Start computing
  kaboutbuttonClick,       // the About box
  krulebuttonClick,        // toggle RuleSet
  kN1Click,                // New with the Chinese prompt
  kN2Click,                // Open
  kN3Click,                // SaveGame(1)
  kN5Click,                // StepBack
  kN6Click,                // StepForward
  kN7Click,                // GoToLast
  kN8Click,                // GoToFirst
  kN10Click,               // Stop computing
  kN12Click,               // Start computing
  kN18Click,               // close the main window
  kToolBar11Click,         // show or hide ToolBar1
  kToolBar12Click,         // show or hide ToolBar2
  kGradeClick,             // N30Click .. N35Click: the entry's Grade is its image - 17
  kForbiddenPointsClick,   // show or hide the marks on Black's forbidden points
};

struct ActionEntry {
  const char* Name;  // object name ("" for an unnamed tool-bar separator)
  Place Where;
  Kind What;
  const char* Text;  // menu caption with its '&' access key, or a tool button's hint (UTF-8)
  Images List;
  int Image;  // starting image index, -1 for none
  Trigger On;
  Handler Does;
  bool Checkable;     // menu item with a check mark, or a tool button that is always pressed
  bool Checked;       // starting check mark or pressed state
  bool BusyDisabled;  // disabled while the busy state lasts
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

// The captions of the grade selector's items, Monkpig .. Domini.
const std::vector<const char*>& GradeNames();

}  // namespace olvar

#endif  // OLVAR_UI_ACTION_TABLE_H
