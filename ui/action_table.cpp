/*
 * Describes the main window's controls as constant data. Small helpers each fill one ActionEntry
 * for one sort of control, so the long table states little more than what differs between entries.
 * The lists are tied together by Place: a menu in MainMenus, or a submenu entry through Items,
 * names a place, and the ActionTable entries whose Where is that place are its contents. Each list
 * is built on the first call of its function and then handed out by const reference.
 */
#include "ui/action_table.h"

#include "game/grade_choice.h"

namespace olvar {
namespace {

constexpr bool kBusyOff = true;  // the entry is disabled while busy
constexpr bool kStays = false;   // the entry stays enabled while busy

ActionEntry Button(const char* name, Place where, const char* hint, Images list, int image,
                   Trigger on, Command does, bool busyDisabled) {
  // Values are matched to ActionEntry's fields by position. The last three are all bool, so
  // swapping Checkable, Checked and BusyDisabled, here or in the struct, would still compile but
  // change what the entry does.
  return {name, where, Kind::kButton, hint, list, image, on, does, false, false, busyDisabled};
}

// A tool button that is always shown pressed; only its image tells the option's state.
ActionEntry PressedButton(const char* name, Place where, const char* hint, Images list, int image,
                          Command does) {
  // Checkable and Checked are both true, which gives the pressed look. The click trigger and the
  // busy flag are fixed here, not chosen by the caller.
  return {name, where, Kind::kButton, hint,    list, image, Trigger::kClick,
          does, true,  true,          kBusyOff};
}

// A menu item with a check mark that starts `checked`.
ActionEntry CheckItem(const char* name, Place where, const char* caption, int image, Command does,
                      bool checked, bool busyDisabled) {
  // A negative image also selects the empty image list: -1 gives Images::kNone with index -1,
  // while 9 gives Images::kTools with index 9. Items made here can therefore show tool images but
  // not stone images.
  return {name,
          where,
          Kind::kItem,
          caption,
          image < 0 ? Images::kNone : Images::kTools,
          image,
          Trigger::kClick,
          does,
          true,
          checked,
          busyDisabled};
}

// A plain menu item: a check-mark item without the check mark, with an optional shortcut.
ActionEntry Item(const char* name, Place where, const char* caption, int image, Command does,
                 bool busyDisabled, const char* keys = nullptr) {
  // Going through CheckItem keeps the choice of image list in one place. Checked is passed as
  // false, so no check state is left over once Checkable is cleared.
  ActionEntry entry = CheckItem(name, where, caption, image, does, false, busyDisabled);
  entry.Checkable = false;
  entry.Keys = keys;
  return entry;
}

// An item that chooses grade k (a GradeChoice number), with the grade's image; grade 0 starts
// checked. Item k of the grade submenu unless placed elsewhere.
ActionEntry GradeItem(const char* name, const char* caption, int grade,
                      Place where = Place::kGradeSubmenu) {
  // The grade images must follow one another in grade order from tool image 17: grade 0 gets 17
  // and grade 5 gets 22. The item stays enabled while busy, so a grade can still be chosen then.
  ActionEntry entry =
      CheckItem(name, where, caption, 17 + grade, Command::kChooseGrade, grade == 0, kStays);
  // All grade items share kChooseGrade, so this value, not the position in a menu, tells them
  // apart. That lets the pop-up menu hold the Master item alone.
  entry.Value = grade;
  return entry;
}

// An item of the board-size submenu for `percent` %.
ActionEntry SizeItem(const char* name, const char* caption, int percent, bool checked) {
  // Image -1 makes CheckItem choose the empty image list. One size alone is to be passed as
  // checked: 100, which agrees with the scale of 1 that BoardCanvas starts with.
  ActionEntry entry = CheckItem(name, Place::kBoardSizeSubmenu, caption, -1, Command::kSetBoardSize,
                                checked, kBusyOff);
  entry.Value = percent;
  return entry;
}

// A submenu holding the entries of `items`.
ActionEntry Submenu(const char* name, Place where, const char* caption, Place items) {
  // A submenu has no command of its own and is not disabled while busy; its entries carry their
  // own flags. The grades thus remain usable, while the board sizes are disabled one by one.
  ActionEntry entry = {name,          where, Kind::kSubmenu,  caption,
                       Images::kNone, -1,    Trigger::kClick, Command::kNone,
                       false,         false, kStays};
  entry.Items = items;
  return entry;
}

// A separator has no command and no image, and its text is "-". Its busy flag is false, so the
// busy state leaves it alone.
ActionEntry Separator(const char* name, Place where) {
  return {name, where,           Kind::kSeparator, "-",   Images::kNone,
          -1,   Trigger::kClick, Command::kNone,   false, false,
          false};
}

}  // namespace

// One command can be reached from several entries: kStepBack has BackButton, N20 and N5, all with
// tool image 3, and both menu items show "Left". A new image or shortcut has to be set in each of
// them to keep them alike. The entries for kStopComputing use kStays because they are needed
// during the busy state.
const std::vector<ActionEntry>& ActionTable() {
  using P = Place;
  using C = Command;
  using T = Trigger;
  static const std::vector<ActionEntry> table = {
      // ToolBar1: 25 x 25 buttons with the tool images.
      Button("NewGameButton", P::kToolBar1, "New", Images::kTools, 0, T::kReleaseLeft, C::kNewGame,
             kBusyOff),
      Button("OpenGameButton", P::kToolBar1, "Open", Images::kTools, 1, T::kReleaseAny,
             C::kOpenGame, kBusyOff),
      Button("SaveGameButton", P::kToolBar1, "Save", Images::kTools, 2, T::kReleaseAny,
             C::kSaveGame, kBusyOff),
      Separator("", P::kToolBar1),
      Button("BackButton", P::kToolBar1, "Backward", Images::kTools, 3, T::kReleaseLeft,
             C::kStepBack, kBusyOff),
      Button("ReDoButton", P::kToolBar1, "Forward", Images::kTools, 4, T::kReleaseLeft,
             C::kStepForward, kBusyOff),
      Button("ToBeginButton", P::kToolBar1, "First move", Images::kTools, 5, T::kReleaseLeft,
             C::kGoToFirst, kBusyOff),
      Button("ToEndButton", P::kToolBar1, "Last move", Images::kTools, 6, T::kReleaseLeft,
             C::kGoToLast, kBusyOff),
      Button("StopThinkButton", P::kToolBar1, "Stop computing", Images::kTools, 7, T::kClick,
             C::kStopComputing, kStays),
      Separator("", P::kToolBar1),
      PressedButton("csbutton", P::kToolBar1, "Play option ", Images::kTools, 9, C::kCyclePlayMode),
      PressedButton("YNbutton", P::kToolBar1, "Remind me when CPU finished thinking",
                    Images::kTools, 11, C::kToggleReminder),
      Button("findbestbutton", P::kToolBar1, "Start Computing", Images::kTools, 13, T::kReleaseLeft,
             C::kStartComputing, kBusyOff),
      Separator("", P::kToolBar1),
      Button("aboutbutton", P::kToolBar1, "About", Images::kTools, 14, T::kClick, C::kShowAbout,
             kBusyOff),

      // ToolBar2: 28 x 28 buttons with the stone images.
      {"viewbutton", P::kToolBar2, Kind::kIndicator, "Current move", Images::kStones, 0, T::kClick,
       C::kNone, false, false, kStays},
      Separator("", P::kToolBar2),
      PressedButton("rulebutton", P::kToolBar2, "Rule [Gomoku/Renju]", Images::kStones, 3,
                    C::kToggleRule),
      {"PersonComboBox", P::kToolBar2, Kind::kSelector, "Grade", Images::kNone, -1, T::kClick,
       C::kNone, false, false, kStays},

      // Main menu.
      Item("N14", P::kGameMenu, "&New", 0, C::kNewGame, kBusyOff, "Ctrl+N"),
      Item("N15", P::kGameMenu, "&Open", 1, C::kOpenGame, kBusyOff, "Ctrl+O"),
      Item("N16", P::kGameMenu, "&Save", 2, C::kSaveGame, kBusyOff, "Ctrl+S"),
      Item("TakeBackItem", P::kGameMenu, "&Take back my move", -1, C::kTakeBackMyMove, kBusyOff,
           "Ctrl+Z"),
      Separator("N17", P::kGameMenu),
      Item("N18", P::kGameMenu, "E&xit", -1, C::kQuit, kBusyOff, "Ctrl+Q"),

      CheckItem("ToolBar11", P::kViewMenu, "Toolbar1", -1, C::kShowToolBar1, true, kBusyOff),
      CheckItem("ToolBar12", P::kViewMenu, "Toolbar2", -1, C::kShowToolBar2, true, kBusyOff),
      CheckItem("CoordinatesItem", P::kViewMenu, "&Coordinates", -1, C::kShowCoordinates, false,
                kBusyOff),
      Submenu("BoardSizeMenu", P::kViewMenu, "Board &size", P::kBoardSizeSubmenu),

      // The board-size submenu: one checked item, the size in percent.
      SizeItem("BoardSize100", "&100 %", 100, true),
      SizeItem("BoardSize150", "1&50 %", 150, false),
      SizeItem("BoardSize200", "&200 %", 200, false),

      Item("N19", P::kOptionMenu, "&Forward", 4, C::kStepForward, kBusyOff, "Right"),
      Item("N20", P::kOptionMenu, "&Backward", 3, C::kStepBack, kBusyOff, "Left"),
      Item("B1", P::kOptionMenu, "&first move", 5, C::kGoToFirst, kBusyOff, "Home"),
      Item("N21", P::kOptionMenu, "&Last move", 6, C::kGoToLast, kBusyOff, "End"),
      Separator("N22", P::kOptionMenu),
      Item("N23", P::kOptionMenu, "&Stop computing", 7, C::kStopComputing, kStays, "Esc"),
      Item("N24", P::kOptionMenu, "S&tart computing", 13, C::kStartComputing, kBusyOff, "Space"),
      CheckItem("ForbiddenPointsItem", P::kOptionMenu, "Forbidden &points", -1,
                C::kShowForbiddenPoints, false, kBusyOff),

      Item("enemy", P::kSelectionMenu, "&Mode", 9, C::kCyclePlayMode, kBusyOff),
      Item("searchview", P::kSelectionMenu, "Rem&ind me when CPU finished thinking", 11,
           C::kToggleReminder, kBusyOff),
      Separator("N28", P::kSelectionMenu),
      Item("ruleset", P::kSelectionMenu, "&Rule", 16, C::kToggleRule, kBusyOff),
      Submenu("N29", P::kSelectionMenu, "&Grade", P::kGradeSubmenu),

      // The grade submenu: entry k of it is grade k.
      GradeItem("N30", "monk&pig", 0),
      GradeItem("N31", "Mon&k", 1),
      GradeItem("N32", "mon&key", 2),
      GradeItem("N33", "monk&tang", 3),
      GradeItem("N34", "Monk&ru", 4),
      GradeItem("N35", "&Domini", 5),
      GradeItem("MasterItem", "&Master", GradeChoice::kMasterIndex),

      Item("N13", P::kHelpMenu, "&About", -1, C::kShowAbout, kBusyOff),

      // The pop-up menu of the right mouse button.
      Item("N1", P::kPopupMenu, "New", 0, C::kNewGame, kBusyOff, "Ctrl+N"),
      Item("N2", P::kPopupMenu, "Open", 1, C::kOpenGame, kBusyOff, "Ctrl+O"),
      Item("N3", P::kPopupMenu, "Save", 2, C::kSaveGame, kBusyOff, "Ctrl+S"),
      Separator("N4", P::kPopupMenu),
      Item("N5", P::kPopupMenu, "Backward", 3, C::kStepBack, kBusyOff, "Left"),
      Item("N6", P::kPopupMenu, "Forward", 4, C::kStepForward, kBusyOff, "Right"),
      Item("N7", P::kPopupMenu, "Last move", 6, C::kGoToLast, kBusyOff, "End"),
      Item("N8", P::kPopupMenu, "First move", 5, C::kGoToFirst, kBusyOff, "Home"),
      Separator("N9", P::kPopupMenu),
      Item("N10", P::kPopupMenu, "Stop computing", 7, C::kStopComputing, kStays, "Esc"),
      Separator("N11", P::kPopupMenu),
      Item("N12", P::kPopupMenu, "Sart computing", 13, C::kStartComputing, kBusyOff, "Space"),
      CheckItem("ForbiddenPointsPopup", P::kPopupMenu, "Forbidden points", -1,
                C::kShowForbiddenPoints, false, kBusyOff),
      Separator("TakeBackSeparator", P::kPopupMenu),
      Item("TakeBackPopupItem", P::kPopupMenu, "Take back my move", -1, C::kTakeBackMyMove,
           kBusyOff, "Ctrl+Z"),
      // Master, the strongest grade, also at hand under the mouse; checked while it is chosen.
      Separator("MasterPopupSeparator", P::kPopupMenu),
      GradeItem("MasterPopupItem", "Master", GradeChoice::kMasterIndex, P::kPopupMenu),
  };
  return table;
}

// Lists the top-level menus only: the pop-up menu and the two submenus have places too but do not
// belong here. Each Place must match the Where of that menu's entries in ActionTable, or the menu
// has no contents.
const std::vector<MenuEntry>& MainMenus() {
  static const std::vector<MenuEntry> menus = {
      {"GameMenu", "&Game", Place::kGameMenu},
      {"ViewMenu", "&View", Place::kViewMenu},
      {"OptionMenu", "&Option", Place::kOptionMenu},
      {"SelectionMenu", "&Selection", Place::kSelectionMenu},
      {"HelpMenu", "&Help", Place::kHelpMenu},
  };
  return menus;
}

// Names are gathered in index order from 0 to kCount - 1, which keeps item k equal to grade k.
// They come from GradeChoice, whereas the menu captions are written out in ActionTable, so
// renaming a grade means changing both.
const std::vector<const char*>& GradeNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> v;
    // Only the pointer is kept, so Name() has to return text that lives as long as the list.
    for (int k = 0; k < GradeChoice::kCount; ++k) v.push_back(GradeChoice::AtIndex(k).Name());
    return v;
  }();
  return names;
}

}  // namespace olvar
