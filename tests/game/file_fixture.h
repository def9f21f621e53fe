// A game fixture with a private temporary directory and small file helpers.
#ifndef OLVAR_TESTS_GAME_FILE_FIXTURE_H
#define OLVAR_TESTS_GAME_FILE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace olvar::testing {

// Gives each test its own fresh directory on top of the game that GameTest sets up, and removes it
// afterwards. PathOf and WriteFile take names relative to dir, while ReadFile takes a full path
// such as those two return.
class FileTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "olvar-game-XXXXXX").string();
    // mkdtemp overwrites the six X's inside pattern itself, so dir can only be taken from pattern
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Gives back owner rights a test may have removed from dir, since deleting its entries needs
    // them.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir, ignored);
  }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }

  std::string WriteFile(const std::string& name, const std::string& content) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // A file that cannot be opened gives "", the same as an empty one.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Names of the entries of the directory, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir;
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_GAME_FILE_FIXTURE_H
