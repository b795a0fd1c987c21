// The saved-designs index: reading both indexes at start-up, writing the player's, and
// what deleting a design does to it.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/browser/ScrollItem.h"
#include "game/data/Parser.h"
#include "game/data/SaveDateText.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Settings.h"
#include "tests/game/data/SaveSceneFixture.h"

namespace game {
namespace {

using GV = GlobalVariables;

// Relative to the data folder, so this is the player's index and not the packaged one.
constexpr const char* kIndexFile = "SAVED_DESIGNS/StartSave.xml";

// Serves both as input and as the exact text expected from the writer, so the byte order mark, the
// indentation and the line ends all matter. A change to the writer's layout must be repeated here.
std::string Index(const std::vector<std::string>& entries) {
  std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<saves>\n";
  for (const std::string& entry : entries) text += "  " + entry + "\n";
  return text + "</saves>\n";
}

// Attribute order and the space before the closing slash match the writer's output. Values go in
// unescaped, so `user` and `date` must not contain characters that are special in XML.
std::string Entry(int indexName, const std::string& date, const std::string& user = "guest") {
  return "<saveItem indexName=\"" + std::to_string(indexName) + "\" userName=\"" + user + "\" date=\"" + date + "\" />";
}

// Keeps list order and leaves out the user names, so two entries with the same number look alike
// here.
std::vector<int> Numbers() {
  std::vector<int> numbers;
  for (const SaveItem& item : GV::listSaveItem) numbers.push_back(item.indexName);
  return numbers;
}

// The shipped built-in designs, as the packaged index lists them.
std::vector<int> BuiltInNumbers() { return {-1, -2, -3, -4}; }

class SaveIndexTest : public testing::SaveSceneFixture {};

TEST_F(SaveIndexTest, ListsBuiltInDesignsThenThePlayersLeavingOutDeletedOnes) {
  // Written before the scene loads, because the index is read as the scene starts; a file put
  // there later would not be seen.
  WriteDataFile(kIndexFile, Index({Entry(2, "03.03.2026 02:05:09"), Entry(1, "01.01.2026 12:00:00", "ana"),
                                   Entry(5, "04.03.2026 11:59:59")}));
  // A deleted design is marked by a setting whose key is user name, underscore and number. The
  // mark hides built-in and player designs alike, so both -2 and 5 drop out even though their
  // entries remain in the indexes.
  engine_.settings().SetString("guest_-2", "deleted");
  engine_.settings().SetString("guest_5", "deleted");
  LoadMainScene();
  std::vector<int> expected = BuiltInNumbers();
  std::erase(expected, -2);
  expected.insert(expected.end(), {2, 1});
  ASSERT_EQ(Numbers(), expected);
  // The player's two surviving entries come last in index order, 2 then 1, so the one before the
  // last is number 2.
  const SaveItem& second = GV::listSaveItem[expected.size() - 2];
  EXPECT_EQ(second.userName, "guest");
  EXPECT_EQ(FormatSaveDate(second.date), "03.03.2026 02:05:09");
  EXPECT_EQ(GV::listSaveItem.back().userName, "ana");
  EXPECT_EQ(GV::listSaveItem.back().date.hour, 0) << "12 on the 12-hour clock reads as hour 0";
}

TEST_F(SaveIndexTest, NoPlayerIndexLeavesTheBuiltInDesignsAndADebugLine) {
  // The expected line is logged at debug level, so the level is lowered just for the load and then
  // put back for the tests that follow.
  const engine::LogLevel level = engine::GetLogLevel();
  engine::SetLogLevel(engine::LogLevel::Debug);
  LoadMainScene();
  engine::SetLogLevel(level);
  EXPECT_EQ(Numbers(), BuiltInNumbers());
  EXPECT_EQ(LogLinesWith("NE POSTOJI ~~~~~~~~~~~" + DataPath(kIndexFile).string()).size(), 1u);
}

TEST_F(SaveIndexTest, SkipsOnlyTheEntriesWithABadDate) {
  // Each date breaks one rule: an hour above 12, missing leading zeros, a day February lacks,
  // wrong separators, trailing text, no text at all, and hour 00, which a 12-hour clock doesn't
  // have.
  const std::vector<std::string> badDates = {"03.03.2026 14:05:09", "3.3.2026 02:05:09", "30.02.2026 02:05:09",
                                             "03/03/2026 02:05:09", "03.03.2026 02:05:09 PM", "", "03.03.2026 00:05:09"};
  // The good entries sit at both ends, to show that reading continues after a bad one. They cover
  // edge cases too: 29 February in a leap year, and hour 12.
  std::vector<std::string> entries = {Entry(1, "29.02.2028 01:00:00")};
  // The bad entries take numbers 2 to 8, clear of 1 and 20, so a wrongly accepted one would show
  // up in the list.
  for (std::size_t i = 0; i < badDates.size(); ++i) entries.push_back(Entry(int(i) + 2, badDates[i]));
  entries.push_back(Entry(20, "31.12.2025 12:59:59"));
  WriteDataFile(kIndexFile, Index(entries));
  LoadMainScene();
  std::vector<int> expected = BuiltInNumbers();
  expected.insert(expected.end(), {1, 20});
  EXPECT_EQ(Numbers(), expected);
  EXPECT_EQ(LogLinesWith("saved-designs index entry skipped: bad date").size(), badDates.size());
}

TEST_F(SaveIndexTest, WritesThePlayerDesignsOnlyInListOrder) {
  LoadMainScene();
  // Number -1 is built-in and must be left out, while 0 counts as the player's. The order 3, 1, 0
  // shows that the writer doesn't sort. Hour 14 is written as 02 and hour 0 as 12, and an entry
  // with a default date comes out as 01.01.2000 12:00:00.
  GV::listSaveItem = {SaveItem{-1, "guest", {2026, 1, 2, 3, 4, 5}}, SaveItem{3, "guest", {2026, 3, 3, 14, 5, 9}},
                      SaveItem{1, "ana", {2025, 12, 31, 0, 0, 0}}, SaveItem{0, "guest", {}}};
  ASSERT_TRUE(Parser::UpadateSavedItems());
  EXPECT_EQ(ReadDataFile(kIndexFile),
            Index({Entry(3, "03.03.2026 02:05:09"), Entry(1, "31.12.2025 12:00:00", "ana"),
                   Entry(0, "01.01.2000 12:00:00")}));
}

TEST_F(SaveIndexTest, ASaveAppendsItsEntryAndRewritesTheIndex) {
  LoadMainScene();
  ASSERT_TRUE(Parser::SaveCurrentDesign(1));
  ASSERT_TRUE(Parser::SaveCurrentDesign(2));
  std::vector<int> expected = BuiltInNumbers();
  expected.insert(expected.end(), {1, 2});
  EXPECT_EQ(Numbers(), expected);
  const std::string index = ReadDataFile(kIndexFile);
  // The save stamps its own time, so the expected date is taken from the new list entry instead of
  // being fixed here.
  EXPECT_NE(index.find("indexName=\"2\" userName=\"guest\" date=\"" + FormatSaveDate(GV::listSaveItem.back().date)),
            std::string::npos)
      << index;
  // Built-in designs have negative numbers and are in the list at this point, so a minus sign
  // would mean that one had leaked into the player's file.
  EXPECT_EQ(index.find("indexName=\"-"), std::string::npos) << index;
}

TEST_F(SaveIndexTest, AFailedDesignWriteKeepsTheListAndTheIndex) {
  WriteDataFile(kIndexFile, Index({Entry(1, "03.03.2026 02:05:09")}));
  LoadMainScene();
  // A folder where the design file should go makes its write fail, as a full disk would.
  std::filesystem::create_directories(DataPath("SAVED_DESIGNS/guest_2.xml/x"));
  // Taken after the load, so the comparison below covers the failed save alone.
  const std::string index = ReadDataFile(kIndexFile);
  const std::size_t entries = GV::listSaveItem.size();
  // Cleared so that the line found at the end comes from the save and not from the scene start,
  // which also looks at the design files.
  log.clear();
  EXPECT_FALSE(Parser::SaveCurrentDesign(2));
  EXPECT_EQ(GV::listSaveItem.size(), entries);
  EXPECT_EQ(ReadDataFile(kIndexFile), index);
  EXPECT_FALSE(LogLinesWith("guest_2.xml").empty());
}

TEST_F(SaveIndexTest, ACorruptIndexIsKeptAsideAndTheDesignFilesBringTheListBack) {
  // Cut off inside the first entry, so not even number 1 can be read from the index; it has to
  // come from its file name.
  const std::string corrupt = "<saves><saveItem indexName=\"1\" userName=\"guest\"";
  WriteDataFile(kIndexFile, corrupt);
  // The name alone supplies user and number: `guest_1.xml` gives "guest" and 1. `notes.xml` has no
  // number and is ignored. In name order `ana_3` comes before `guest_1`, hence 3 before 1.
  WriteDataFile("SAVED_DESIGNS/guest_1.xml", "<Dress />");
  WriteDataFile("SAVED_DESIGNS/ana_3.xml", "<Dress />");
  WriteDataFile("SAVED_DESIGNS/notes.xml", "not a design name");
  LoadMainScene();
  std::vector<int> expected = BuiltInNumbers();
  expected.insert(expected.end(), {3, 1});  // in file name order
  ASSERT_EQ(Numbers(), expected);
  EXPECT_EQ(GV::listSaveItem[expected.size() - 2].userName, "ana");
  // The unreadable text is kept unchanged beside the index, so the rewrite below doesn't destroy
  // it.
  EXPECT_EQ(ReadDataFile(std::string(kIndexFile) + ".corrupt"), corrupt);

  // The next index written keeps every design whose file exists.
  ASSERT_TRUE(Parser::SaveCurrentDesign(4));
  const std::string index = ReadDataFile(kIndexFile);
  for (const char* entry : {"indexName=\"1\" userName=\"guest\"", "indexName=\"3\" userName=\"ana\"",
                            "indexName=\"4\" userName=\"guest\""}) {
    EXPECT_NE(index.find(entry), std::string::npos) << entry << "\n" << index;
  }
}

// A crash after a design file was written and before the index was leaves the design unlisted.
TEST_F(SaveIndexTest, ADesignFileTheIndexMissesIsListedAtStart) {
  WriteDataFile(kIndexFile, Index({Entry(1, "03.03.2026 02:05:09")}));
  // Design 1 is both in the index and on disk and must be listed once. Design 2 is on disk only
  // and is added after the indexed entries.
  WriteDataFile("SAVED_DESIGNS/guest_1.xml", "<Dress />");
  WriteDataFile("SAVED_DESIGNS/guest_2.xml", "<Dress />");
  LoadMainScene();
  std::vector<int> expected = BuiltInNumbers();
  expected.insert(expected.end(), {1, 2});
  EXPECT_EQ(Numbers(), expected);
}

// Deletes through the list card, the same object the player's list uses, so that the files,
// settings, list and index are all checked after one call.
class DeleteSavedDesignTest : public SaveIndexTest {
 protected:
  /// A list card holding the entry numbered `indexName`, as the saved-designs list builds it.
  ScrollItem& CardFor(int indexName) {
    for (const SaveItem& item : GV::listSaveItem) {
      if (item.indexName != indexName) continue;
      // Any object of the loaded scene would lead to it, so LoadMainScene must have run before a
      // card is requested.
      engine::Scene& scene = engine_.scenes().Find("ScriptsHolder")->scene();
      auto* card = scene.CreateObject("Button_" + std::to_string(indexName)).AddComponent<ScrollItem>();
      card->SetSaveItem(item);
      return *card;
    }
    // There is no card to return a reference to, so the test stops here with the number in its
    // message.
    throw std::runtime_error("no entry " + std::to_string(indexName));
  }
};

TEST_F(DeleteSavedDesignTest, APlayerDesignLosesItsFilesAndItsIndexEntry) {
  LoadMainScene();
  ASSERT_TRUE(Parser::SaveCurrentDesign(1));
  ASSERT_TRUE(Parser::SaveCurrentDesign(2));
  // Placed by hand so that the removal has a thumbnail to delete; its content doesn't matter.
  WriteDataFile("SAVED_DESIGNS/thumbnails/guest_1.png", "png");
  CardFor(1).RemoveSavedDesign();
  EXPECT_FALSE(std::filesystem::exists(DataPath("SAVED_DESIGNS/guest_1.xml")));
  EXPECT_FALSE(std::filesystem::exists(DataPath("SAVED_DESIGNS/thumbnails/guest_1.png")));
  const std::string index = ReadDataFile(kIndexFile);
  EXPECT_EQ(index.find("indexName=\"1\""), std::string::npos) << index;
  EXPECT_NE(index.find("indexName=\"2\""), std::string::npos) << index;
  // A player's design is gone once its files and entry are, so no "deleted" mark may stay behind.
  // A leftover one would hide a later design saved under the same name and number.
  EXPECT_FALSE(engine_.settings().HasKey("guest_1"));
}

TEST_F(DeleteSavedDesignTest, ABuiltInDesignIsMarkedDeletedAndStaysOutOfThePlayerIndex) {
  LoadMainScene();
  ASSERT_TRUE(Parser::SaveCurrentDesign(1));
  CardFor(-3).RemoveSavedDesign();
  // The built-in design is hidden by this setting, which the next scene start reads to leave it
  // out again.
  EXPECT_EQ(engine_.settings().GetString("guest_-3"), "deleted");
  std::vector<int> expected = BuiltInNumbers();
  std::erase(expected, -3);
  expected.push_back(1);
  EXPECT_EQ(Numbers(), expected);
  // Compared as a whole, so the deletion may neither add the remaining built-in designs nor drop
  // the player's entry.
  EXPECT_EQ(ReadDataFile(kIndexFile), Index({Entry(1, FormatSaveDate(GV::listSaveItem.back().date))}));
}

// Names from an index or the stored player name never reach a file outside "SAVED_DESIGNS".
TEST_F(DeleteSavedDesignTest, HostilePlayerNamesStayInsideTheDesignsFolder) {
  // Beside the data folder: what "SAVED_DESIGNS/../../<folder>" would reach.
  const std::string folder = "outside-" + std::to_string(::getpid());
  const std::filesystem::path outside = DataPath("..").lexically_normal() / folder;
  const std::filesystem::path victim = outside / "victim_7.xml";
  std::filesystem::create_directories(outside);
  std::ofstream(victim) << "someone else's file";
  // Three ways out of the folder: climbing with "..", an absolute path, which replaces the left
  // side when paths are joined, and backslashes. Taken literally, the first two followed by
  // "_7.xml" would lead to `victim_7.xml`.
  const std::string names[] = {"../../" + folder + "/victim", (outside / "victim").string(), "..\\..\\victim"};
  std::vector<std::string> entries;
  for (const std::string& name : names) entries.push_back(Entry(7, "03.03.2026 02:05:09", name));
  WriteDataFile(kIndexFile, Index(entries));
  LoadMainScene();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i]);
    // All three entries have number 7, and the card is made for the first one still listed. Each
    // removal takes its entry out, so the next pass reaches the next name.
    CardFor(7).RemoveSavedDesign();
    EXPECT_TRUE(std::filesystem::exists(victim));
  }
  EXPECT_TRUE(std::none_of(GV::listSaveItem.begin(), GV::listSaveItem.end(),
                           [](const SaveItem& item) { return item.indexName == 7; }));

  engine_.settings().SetString("user", "../x");
  ASSERT_TRUE(Parser::SaveCurrentDesign(8));
  // The first dot and the slash become underscores: "../x" turns into "_._x", and the number is
  // added as usual. Unchanged, the name would have led to `x_8.xml` in the data folder, which the
  // next check rules out.
  EXPECT_TRUE(std::filesystem::exists(DataPath("SAVED_DESIGNS/_._x_8.xml")));
  EXPECT_FALSE(std::filesystem::exists(DataPath("x_8.xml")));
  EXPECT_NE(ReadDataFile(kIndexFile).find("userName=\"../x\""), std::string::npos) << "the stored name is kept";
  // Lies beside the data folder, so the fixture's own cleanup doesn't cover it.
  std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace game
