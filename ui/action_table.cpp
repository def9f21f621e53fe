#include "ui/action_table.h"

namespace olvar {
namespace {

constexpr bool kBusyOff = true;  // the entry is disabled while busy
constexpr bool kStays = false;   // the entry stays enabled while busy

ActionEntry Button(const char* name, Place where, const char* hint, Images list, int image,
                   Trigger on, Handler does, bool busyDisabled) {
  return {name, where, Kind::kButton, hint, list, image, on, does, false, false, busyDisabled};
}

// A tool button that is always shown pressed; only its image tells the option's state.
ActionEntry PressedButton(const char* name, Place where, const char* hint, Images list, int image,
                          Handler does) {
  return {name, where, Kind::kButton, hint,    list, image, Trigger::kClick,
          does, true,  true,          kBusyOff};
}

// A menu item with a check mark that starts `checked`.
ActionEntry CheckItem(const char* name, Place where, const char* caption, int image, Handler does,
                      bool checked, bool busyDisabled) {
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

// A plain menu item: a check-mark item without the check mark.
ActionEntry Item(const char* name, Place where, const char* caption, int image, Handler does,
                 bool busyDisabled) {
  ActionEntry entry = CheckItem(name, where, caption, image, does, false, busyDisabled);
  entry.Checkable = false;
  return entry;
}

ActionEntry Separator(const char* name, Place where) {
  return {name, where,           Kind::kSeparator, "-",   Images::kNone,
          -1,   Trigger::kClick, Handler::kNone,   false, false,
          false};
}

}  // namespace

const std::vector<ActionEntry>& ActionTable() {
  using P = Place;
  using H = Handler;
  using T = Trigger;
  static const std::vector<ActionEntry> table = {
      // ToolBar1: 25 x 25 buttons with the tool images.
      Button("NewGameButton", P::kToolBar1, "New", Images::kTools, 0, T::kReleaseLeft,
             H::kNewGameButtonMouseUp, kBusyOff),
      Button("OpenGameButton", P::kToolBar1, "Open", Images::kTools, 1, T::kReleaseAny,
             H::kOpenGameButtonMouseUp, kBusyOff),
      Button("SaveGameButton", P::kToolBar1, "Save", Images::kTools, 2, T::kReleaseAny,
             H::kSaveGameButtonMouseUp, kBusyOff),
      Separator("", P::kToolBar1),
      Button("BackButton", P::kToolBar1, "Backward", Images::kTools, 3, T::kReleaseLeft,
             H::kBackButtonMouseUp, kBusyOff),
      Button("ReDoButton", P::kToolBar1, "Forward", Images::kTools, 4, T::kReleaseLeft,
             H::kReDoButtonMouseUp, kBusyOff),
      Button("ToBeginButton", P::kToolBar1, "First move", Images::kTools, 5, T::kReleaseLeft,
             H::kToBeginButtonMouseUp, kBusyOff),
      Button("ToEndButton", P::kToolBar1, "Last move", Images::kTools, 6, T::kReleaseLeft,
             H::kToEndButtonMouseUp, kBusyOff),
      Button("StopThinkButton", P::kToolBar1, "Stop computing", Images::kTools, 7, T::kClick,
             H::kStopThinkButtonClick, kStays),
      Separator("", P::kToolBar1),
      PressedButton("csbutton", P::kToolBar1, "Play option ", Images::kTools, 9, H::kcsbuttonClick),
      PressedButton("YNbutton", P::kToolBar1, "Remind me when CPU finished thinking",
                    Images::kTools, 11, H::kYNbuttonClick),
      Button("findbestbutton", P::kToolBar1, "Start Computing", Images::kTools, 13, T::kReleaseLeft,
             H::kfindbestbuttonMouseUp, kBusyOff),
      Separator("", P::kToolBar1),
      Button("aboutbutton", P::kToolBar1, "About", Images::kTools, 14, T::kClick,
             H::kaboutbuttonClick, kBusyOff),

      // ToolBar2: 28 x 28 buttons with the stone images.
      {"viewbutton", P::kToolBar2, Kind::kIndicator, "Current move", Images::kStones, 0, T::kClick,
       H::kNone, false, false, kStays},
      Separator("", P::kToolBar2),
      PressedButton("rulebutton", P::kToolBar2, "Rule [Gomoku/Renju]", Images::kStones, 3,
                    H::krulebuttonClick),
      {"PersonComboBox", P::kToolBar2, Kind::kSelector, "Grade", Images::kNone, -1, T::kClick,
       H::kNone, false, false, kStays},

      // Main menu.
      Item("N14", P::kGameMenu, "&New", 0, H::kN1Click, kBusyOff),
      Item("N15", P::kGameMenu, "&Open", 1, H::kN2Click, kBusyOff),
      Item("N16", P::kGameMenu, "&Save", 2, H::kN3Click, kBusyOff),
      Separator("N17", P::kGameMenu),
      Item("N18", P::kGameMenu, "E&xit", -1, H::kN18Click, kBusyOff),

      CheckItem("ToolBar11", P::kViewMenu, "Toolbar1", -1, H::kToolBar11Click, true, kBusyOff),
      CheckItem("ToolBar12", P::kViewMenu, "Toolbar2", -1, H::kToolBar12Click, true, kBusyOff),

      Item("N19", P::kOptionMenu, "&Forward", 4, H::kN6Click, kBusyOff),
      Item("N20", P::kOptionMenu, "&Backward", 3, H::kN5Click, kBusyOff),
      Item("B1", P::kOptionMenu, "&first move", 5, H::kN8Click, kBusyOff),
      Item("N21", P::kOptionMenu, "&Last move", 6, H::kN7Click, kBusyOff),
      Separator("N22", P::kOptionMenu),
      Item("N23", P::kOptionMenu, "&Stop computing", 7, H::kN10Click, kStays),
      Item("N24", P::kOptionMenu, "S&tart computing", 13, H::kN12Click, kBusyOff),
      CheckItem("ForbiddenPointsItem", P::kOptionMenu, "Forbidden &points", -1,
                H::kForbiddenPointsClick, false, kBusyOff),

      Item("enemy", P::kSelectionMenu, "&Mode", 9, H::kcsbuttonClick, kBusyOff),
      Item("searchview", P::kSelectionMenu, "Rem&ind me when CPU finished thinking", 11,
           H::kYNbuttonClick, kBusyOff),
      Separator("N28", P::kSelectionMenu),
      Item("ruleset", P::kSelectionMenu, "&Rule", 16, H::krulebuttonClick, kBusyOff),
      {"N29", P::kSelectionMenu, Kind::kSubmenu, "&Grade", Images::kNone, -1, T::kClick, H::kNone,
       false, false, kStays},

      // The grade submenu: entry k of it is grade k.
      CheckItem("N30", P::kGradeSubmenu, "monk&pig", 17, H::kGradeClick, true, kStays),
      CheckItem("N31", P::kGradeSubmenu, "Mon&k", 18, H::kGradeClick, false, kStays),
      CheckItem("N32", P::kGradeSubmenu, "mon&key", 19, H::kGradeClick, false, kStays),
      CheckItem("N33", P::kGradeSubmenu, "monk&tang", 20, H::kGradeClick, false, kStays),
      CheckItem("N34", P::kGradeSubmenu, "Monk&ru", 21, H::kGradeClick, false, kStays),
      CheckItem("N35", P::kGradeSubmenu, "&Domini", 22, H::kGradeClick, false, kStays),

      Item("N13", P::kHelpMenu, "&About", -1, H::kaboutbuttonClick, kBusyOff),

      // The pop-up menu of the right mouse button.
      Item("N1", P::kPopupMenu, "New", 0, H::kN1Click, kBusyOff),
      Item("N2", P::kPopupMenu, "Open", 1, H::kN2Click, kBusyOff),
      Item("N3", P::kPopupMenu, "Save", 2, H::kN3Click, kBusyOff),
      Separator("N4", P::kPopupMenu),
      Item("N5", P::kPopupMenu, "Backward", 3, H::kN5Click, kBusyOff),
      Item("N6", P::kPopupMenu, "Forward", 4, H::kN6Click, kBusyOff),
      Item("N7", P::kPopupMenu, "Last move", 6, H::kN7Click, kBusyOff),
      Item("N8", P::kPopupMenu, "First move", 5, H::kN8Click, kBusyOff),
      Separator("N9", P::kPopupMenu),
      Item("N10", P::kPopupMenu, "Stop computing", 7, H::kN10Click, kStays),
      Separator("N11", P::kPopupMenu),
      Item("N12", P::kPopupMenu, "Sart computing", 13, H::kN12Click, kBusyOff),
      CheckItem("ForbiddenPointsPopup", P::kPopupMenu, "Forbidden points", -1,
                H::kForbiddenPointsClick, false, kBusyOff),
  };
  return table;
}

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

const std::vector<const char*>& GradeNames() {
  static const std::vector<const char*> names = {"Monkpig",  "Monk",   "Monkey",
                                                 "Monktang", "Monkru", "Domini"};
  return names;
}

}  // namespace olvar
