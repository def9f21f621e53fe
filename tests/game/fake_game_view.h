// A scripted GameView for game tests: it keeps a model of what is drawn (stones by point, the
// mark, the panels, the indicator, the busy look and the timer), records every call, and answers
// questions and file choices from queues. A question or file choice with an empty queue fails the
// test and answers Cancel.
#ifndef OLVAR_TESTS_GAME_FAKE_GAME_VIEW_H
#define OLVAR_TESTS_GAME_FAKE_GAME_VIEW_H

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/game_view.h"

namespace olvar::testing {

class FakeGameView : public GameView {
 public:
  void DrawStone(int index, int move) override {
    Log("DrawStone " + std::to_string(index) + " " + std::to_string(move));
    Stones[move] = index;
    if (MarkPoint == move) MarkPoint = 0;
  }
  void DrawLastMoveMark(int index, int move) override {
    Log("DrawLastMoveMark " + std::to_string(index) + " " + std::to_string(move));
    EXPECT_EQ(Stones.count(move), 1u) << "mark drawn on an empty point " << move;
    MarkPoint = move;
  }
  void EraseStone(int move) override {
    Log("EraseStone " + std::to_string(move));
    Stones.erase(move);
    if (MarkPoint == move) MarkPoint = 0;
  }
  void DrawCleanBoard() override {
    Log("DrawCleanBoard");
    Stones.clear();
    MarkPoint = 0;
  }
  void SetPanel(int panel, const std::string& text) override {
    Log("SetPanel " + std::to_string(panel) + " " + text);
    Panels.at(panel) = text;
  }
  void SetSideIndicator(int image) override {
    Log("SetSideIndicator " + std::to_string(image));
    Indicator = image;
  }
  void ShowMessage(const std::string& text) override {
    Log("ShowMessage " + text);
    Messages.push_back(text);
  }
  bool AskOkCancel(const std::string& text, const std::string& caption) override {
    Log("AskOkCancel " + text + " | " + caption);
    Questions.emplace_back(text, caption);
    if (Answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text << " | " << caption;
      return false;
    }
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::string ChooseSaveFile() override { return Choose(SaveFiles, "save"); }
  std::string ChooseOpenFile() override { return Choose(OpenFiles, "open"); }
  void SetBusyLook(olvar::BusyLook look) override {
    const bool on = look != olvar::BusyLook::kOff;
    Log(!on                                   ? "SetBusyLook off"
        : look == olvar::BusyLook::kWithClock ? "SetBusyLook on"
                                              : "SetBusyLook on, no clock");
    BusyLook = on;
    TimerRunning = look == olvar::BusyLook::kWithClock;
    if (on && OnBusyLookOn) OnBusyLookOn();
  }
  void ProcessPendingEvents() override {
    Log("ProcessPendingEvents");
    ++EventPumps;
    if (OnProcessEvents) OnProcessEvents();
  }

  // Messages and questions since the last call, and forgets them.
  std::vector<std::string> TakeMessages() { return std::exchange(Messages, {}); }
  std::vector<std::pair<std::string, std::string>> TakeQuestions() {
    return std::exchange(Questions, {});
  }

  std::map<int, int> Stones;  // point -> record index of the stone drawn there
  int MarkPoint = 0;          // point carrying the last-move mark, 0 for none
  std::array<std::string, 4> Panels;
  int Indicator = -1;
  bool BusyLook = false;
  bool TimerRunning = false;
  int EventPumps = 0;
  std::vector<std::string> Calls;
  std::vector<std::string> Messages;
  std::vector<std::pair<std::string, std::string>> Questions;
  std::deque<bool> Answers;
  std::deque<std::string> SaveFiles;
  std::deque<std::string> OpenFiles;
  std::function<void()> OnProcessEvents;
  std::function<void()> OnBusyLookOn;

 private:
  void Log(const std::string& call) { Calls.push_back(call); }
  std::string Choose(std::deque<std::string>& queue, const char* kind) {
    Log(std::string("Choose ") + kind);
    if (queue.empty()) {
      ADD_FAILURE() << "unexpected " << kind << " dialog";
      return "";
    }
    std::string path = queue.front();
    queue.pop_front();
    return path;
  }
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_GAME_FAKE_GAME_VIEW_H
