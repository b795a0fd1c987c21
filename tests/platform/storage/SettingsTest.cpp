/*
 * Covers the key-value settings kept as JSON in the data folder: typed reads with fallbacks,
 * saving, deletion, number formatting and recovery from a corrupt file. The tests reach the store
 * either through a whole Engine or through a Settings placed directly on a PersistentData.
 * Persistence is checked with a second object on the same folder, which can know the values only
 * from disk.
 */
#include "platform/storage/Settings.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::CommaLocale;
using testing::LogCapture;
using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

class SettingsTest : public ::testing::Test {
 protected:
  EngineOptions Options() const {
    EngineOptions options;
    // The scratch folder itself is the data folder, so SettingsFile lies at its top level.
    options.dataDir = folder.path();
    options.resourcesDir = folder / "Resources";
    return options;
  }
  std::filesystem::path SettingsFile() const { return folder / std::string(Settings::kFileName); }

  TempFolder folder;
};

TEST_F(SettingsTest, ValuesSurviveARestartOfTheEngine) {
  {
    // No Save is called in this scope. It ends the first engine before the second is built, so the
    // two never share the file.
    Engine engine(Options());
    engine.settings().SetString("choosenLanguage", "Serbia");
    engine.settings().SetString("sound", "true");
    engine.settings().SetInt("idForDesign", -7);
    engine.settings().SetFloat("volume", 0.1f);
    engine.settings().SetString("guest_-3", "deleted");
    engine.settings().DeleteKey("guest_-3");
  }  // shutdown saves
  Engine engine(Options());
  const Settings& settings = engine.settings();
  EXPECT_EQ(settings.GetString("choosenLanguage"), "Serbia");
  EXPECT_EQ(settings.GetString("sound"), "true");
  EXPECT_EQ(settings.GetInt("idForDesign"), -7);
  // Exact equality is meant: 0.1 has no exact binary form, so the file must carry enough digits to
  // restore the same float.
  EXPECT_EQ(settings.GetFloat("volume"), 0.1f);
  EXPECT_FALSE(settings.HasKey("guest_-3"));
}

TEST_F(SettingsTest, ReadingAsAnotherTypeOrAMissingKeyGivesTheFallback) {
  PersistentData data(folder.path(), {});
  Settings settings(data);
  settings.SetString("user", "guest");
  settings.SetInt("idForDesign", 3);
  EXPECT_EQ(settings.GetInt("user", 42), 42);
  EXPECT_EQ(settings.GetString("idForDesign", "none"), "none");
  // Types are not converted, not even an integer to a float: the stored 3 is passed over and 1.5
  // comes back.
  EXPECT_EQ(settings.GetFloat("idForDesign", 1.5f), 1.5f);
  EXPECT_EQ(settings.GetString("music"), "");
  settings.SetInt("user", 5);  // a key takes the type of its last value
  EXPECT_EQ(settings.GetInt("user"), 5);
  // Reading a missing key with a fallback must not create it.
  EXPECT_FALSE(settings.HasKey("music"));
}

TEST_F(SettingsTest, DeleteAllEmptiesTheFileOnSave) {
  PersistentData data(folder.path(), {});
  {
    Settings settings(data);
    settings.SetString("TutorialWatched", "true");
    // Puts the key on disk first; otherwise the reload would find nothing even if DeleteAll never
    // reached the file.
    ASSERT_TRUE(settings.Save());
    settings.DeleteAll();
    ASSERT_TRUE(settings.Save());
  }
  Settings reloaded(data);
  EXPECT_FALSE(reloaded.HasKey("TutorialWatched"));
}

TEST_F(SettingsTest, FloatsAreWrittenWithAPointUnderACommaLocale) {
  PersistentData data(folder.path(), {});
  {
    CommaLocale comma;
    // Without this the checks below could pass under an ordinary decimal point and show nothing.
    ASSERT_EQ(CommaLocale::StreamedHalf(), "0,5");
    Settings settings(data);
    settings.SetFloat("volume", 0.5f);
    settings.SetFloat("tilt", -12.25f);
    ASSERT_TRUE(settings.Save());
    const std::string text = ReadTestFile(SettingsFile());
    EXPECT_NE(text.find("0.5"), std::string::npos) << text;
    EXPECT_NE(text.find("-12.25"), std::string::npos) << text;
    // Read back while the comma locale is still active, so parsing is tested as well as writing.
    EXPECT_EQ(Settings(data).GetFloat("tilt"), -12.25f);
  }
}

TEST_F(SettingsTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  PersistentData data(folder.path(), {});
  // Cut-off JSON, a value of an unsupported kind, and a root that is not an object: well-formed
  // JSON of the wrong shape counts as corrupt too.
  const std::vector<std::string> corruptFiles = {R"({"sound": "true", )", R"({"sound": [1, 2]})", "[\"sound\"]"};
  for (std::size_t i = 0; i < corruptFiles.size(); ++i) {
    SCOPED_TRACE(corruptFiles[i]);
    // Written anew in each round, because the store moved the previous one aside. The kept names
    // end in .corrupt, .corrupt.1 and .corrupt.2.
    WriteTestFile(SettingsFile(), corruptFiles[i]);
    LogCapture log;
    Settings settings(data);
    EXPECT_FALSE(settings.HasKey("sound"));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    // The first bad file keeps the plain suffix; later ones get numbered and none is overwritten.
    const std::string kept = SettingsFile().string() + (i == 0 ? ".corrupt" : ".corrupt." + std::to_string(i));
    EXPECT_EQ(ReadTestFile(kept), corruptFiles[i]);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, SettingsFile().string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, kept), 1);
  }
  EXPECT_EQ(ReadTestFile(SettingsFile().string() + ".corrupt"), corruptFiles[0]);
}

TEST_F(SettingsTest, SavingIntoAnUnwritableFolderFailsWithoutLosingTheValues) {
  WriteTestFile(folder / "file", "not a folder");
  LogCapture log;
  // The parent is a regular file, so the folder cannot be created.
  PersistentData data(folder / "file" / "atelier", {});
  Settings settings(data);
  settings.SetString("sound", "false");
  EXPECT_FALSE(settings.Save());
  // A repeated failure must not log again, and the value stays readable from memory.
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(settings.GetString("sound"), "false");
  EXPECT_EQ(log.Count(LogLevel::Error, "saving is disabled"), 1);
}

}  // namespace
}  // namespace engine
