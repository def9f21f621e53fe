// The engine position: construction, reset, clearing, rule tables and the table buffers.
#include <algorithm>
#include <ctime>
#include <new>

#include "engine/engine.h"

namespace olvar {

Engine::Engine() {
  GameBoard.Storage.fill(kOffBoard);
  SearchBoard.Storage.fill(kOffBoard);
  BlackMarks.fill(0xFF);
  WhiteMarks.fill(0xFF);
  for (PointList& list : Lists) {
    list.Entries.fill(0);
    list.Count = 0;
  }
  PlyMove.fill(0);
  SavedQuietLimit.fill(0);
  SavedDepthLimit.fill(0);
  PlyFlags.fill(0);
  SavedScore.fill(0);
  for (auto& ends : SavedListEnd) ends.fill(0);
  for (auto& row : PrincipalVariation) row.fill(0);
  for (auto& slots : Killers) slots.fill(0);
  RootBias.fill(0);
  FivePatternNumber.fill(0);
  for (size_t i = 0; i < BookOrder.size(); ++i) BookOrder[i] = static_cast<uint16_t>(i);
}

Engine::~Engine() {
  ReleaseTables();
}

size_t Engine::TableBufferSize(int i) {
  return i < kPatternTableCount ? size_t(kPatternTableSize) : size_t(kOpeningBookSize);
}

int Engine::AllocateTables() {
  for (int i = 0; i < 6; ++i) {
    if (TableBuffers[i]) continue;
    TableBuffers[i].reset(new (std::nothrow) uint8_t[TableBufferSize(i)]);
    if (!TableBuffers[i]) {
      ReleaseTables();
      return 0;
    }
  }
  BookRecordCount = kBookRecordCount;
  return 1;
}

int Engine::ReleaseTables() {
  for (auto& buffer : TableBuffers) buffer.reset();
  DerivedLineEntries.reset();
  TablesReady = false;
  BlackValueTable = WhiteValueTable = BlackShapeTable = WhiteShapeTable = nullptr;
  BlackLineEntries = WhiteLineEntries = ScanWords = nullptr;
  BookRecordCount = 0;
  return 1;
}

uint8_t* Engine::TableBuffer(int i) {
  return i >= 0 && i < 6 ? TableBuffers[i].get() : nullptr;
}

void Engine::MarkTablesReady() {
  TablesReady = std::all_of(TableBuffers.begin(), TableBuffers.end(),
                            [](const auto& buffer) { return buffer != nullptr; });
  if (TablesReady) {
    const uint8_t* const patternTables[kPatternTableCount] = {
        TableBuffers[0].get(), TableBuffers[1].get(), TableBuffers[2].get(), TableBuffers[3].get(),
        TableBuffers[4].get()};
    DerivedLineEntries = BuildLineEntries(patternTables);
    TablesReady = DerivedLineEntries != nullptr;
  }
  if (TablesReady) {
    SortBookOrder();
    SelectRuleTables(EngineRule);
  }
}

void Engine::UseFixedSeed(uint32_t seed) {
  HasFixedSeed = true;
  FixedSeed = seed;
}

int Engine::RandomBelow(int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(Random);
}

void Engine::ResetEngine() {
  Random.seed(HasFixedSeed ? FixedSeed : static_cast<uint32_t>(std::time(nullptr)));
  GameBoard.Storage.fill(kOffBoard);
  SearchBoard.Storage.fill(kOffBoard);
  BlackMarks.fill(0xFF);
  WhiteMarks.fill(0xFF);
  SelectRuleTables(1);
  // FivePatternNumber: indices without an off-board field (01) get consecutive numbers; these are
  // the base-3 pattern numbers of five cells (empty 0, White 1, Black 2).
  FivePatternNumber.fill(0);
  int next = 0;
  for (int index = 0; index < 1024; ++index) {
    bool onBoard = true;
    for (int field = 0; field < 5; ++field) onBoard = onBoard && ((index >> (2 * field)) & 3) != 1;
    if (onBoard) FivePatternNumber[index] = static_cast<uint8_t>(next++);
  }
}

void Engine::ClearPosition() {
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      GameBoard[s] = kEmpty;
      SearchBoard[s] = kEmpty;
      BlackMarks[s] = 0;
      WhiteMarks[s] = 0;
    }
  }
  Ply = 0;
  MoveCount = 0;
  Score = 0;
  for (PointList& list : Lists) list.Count = 0;
}

void Engine::SelectRuleTables(int rule) {
  EngineRule = rule;
  const auto table = [this](int i) -> const uint8_t* { return TableBuffers[i].get(); };
  const auto entries = [this](LineEntrySet set) -> const uint32_t* {
    return DerivedLineEntries ? DerivedLineEntries->Sets[set].get() : nullptr;
  };
  if (rule == 1) {
    BlackValueTable = table(0);
    WhiteValueTable = table(1);
    BlackShapeTable = table(3);
    WhiteShapeTable = table(4);
    BlackLineEntries = entries(kRenjuBlackEntries);
    WhiteLineEntries = entries(kRenjuWhiteEntries);
  } else {
    BlackValueTable = table(2);
    WhiteValueTable = table(2);
    BlackShapeTable = table(4);
    WhiteShapeTable = table(4);
    BlackLineEntries = WhiteLineEntries = entries(kGomokuEntries);
  }
  ScanWords = DerivedLineEntries ? DerivedLineEntries->ScanWords.data() : nullptr;
}

int Engine::IsEmptySquare(Square s) const {
  return s >= 0 && s < kArraySize && GameBoard[s] == kEmpty ? 1 : 0;
}

}  // namespace olvar
