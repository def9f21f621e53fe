// The grade the computer plays at in a game: one of the six fixed grades of kGrades (a depth factor
// and a randomness for the think driver, engine/grade.h), or Master, the master search for a fixed
// time per move (kMasterMoveMs, engine/master_search.h). Its number is the item index of the
// window's grade selector: 0..5 the six grades, weakest first, then 6 for Master.
#ifndef OLVAR_GAME_GRADE_CHOICE_H
#define OLVAR_GAME_GRADE_CHOICE_H

#include "engine/grade.h"

namespace olvar {

class GradeChoice {
 public:
  // How many choices there are: the six grades and Master.
  static constexpr int kCount = static_cast<int>(kGrades.size()) + 1;
  // Master's number, right after the strongest fixed grade.
  static constexpr int kMasterIndex = static_cast<int>(kGrades.size());

  // The weakest grade, the choice of a new window.
  constexpr GradeChoice() = default;
  // The choice numbered `index`; a number that is no choice gives the weakest grade.
  static constexpr GradeChoice AtIndex(int index) {
    return GradeChoice(index >= 0 && index < kCount ? index : 0);
  }
  static constexpr GradeChoice Master() { return GradeChoice(kMasterIndex); }

  constexpr int Index() const { return index_; }
  constexpr bool IsMaster() const { return index_ == kMasterIndex; }
  // The fixed grade's two parameters; for Master, which has none, the weakest grade's.
  constexpr const Grade& FixedGrade() const { return GradeAt(index_); }
  // The name the selector shows.
  constexpr const char* Name() const {
    return IsMaster() ? kMasterGradeName : kGrades[index_].Name;
  }

  constexpr bool operator==(GradeChoice other) const { return index_ == other.index_; }
  constexpr bool operator!=(GradeChoice other) const { return index_ != other.index_; }

 private:
  explicit constexpr GradeChoice(int index) : index_(index) {}

  int index_ = 0;
};

}  // namespace olvar

#endif  // OLVAR_GAME_GRADE_CHOICE_H
