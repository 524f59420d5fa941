/*
 * Checks which folder is chosen to start in from a remembered one, a standard one and the home
 * folder. Each case builds the first two as real paths in a temporary folder, in the state the
 * case asks for, and compares the result of StartFolder with the path expected to win. A candidate
 * counts only if it is an existing folder; a path to a file, a missing path and an empty path are
 * passed over.
 */
#include "launch/start_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quilvane {
namespace {

namespace fs = std::filesystem;

// Unset stands for an empty path, Missing for a path with nothing at it.
enum class Place { Folder, Missing, File, Unset };
enum class Start { Remembered, Standard, Home };

struct StartCase {
    const char* name;
    Place remembered;
    Place standard;
    Start start;
};

class StartFolderTest : public testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quilvane-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Brings about the wanted state and returns the path to hand to StartFolder. The two calls in
    // a test need different names, or they would act on the same path.
    fs::path Make(Place place, const char* name) const {
        const fs::path path = folder_ / name;
        switch (place) {
        case Place::Folder:
            fs::create_directory(path);
            return path;
        case Place::File:
            std::ofstream(path) << "not a folder";
            return path;
        case Place::Missing:
            return path;
        case Place::Unset:
            break;
        }
        return {};
    }

    fs::path folder_;
};

// With a file at "last" and a folder at "Pictures", for instance, the remembered path exists but
// is no folder, so "Pictures" is expected. The home folder is never created here, yet must still
// be returned when the other two fail.
TEST_P(StartFolderTest, TakesTheFirstFolderThatIsThere) {
    const StartCase& c = GetParam();
    const fs::path remembered = Make(c.remembered, "last");
    const fs::path standard = Make(c.standard, "Pictures");
    const fs::path home = folder_ / "home"; // given back as it is, whether or not it is there
    const fs::path expected = c.start == Start::Remembered ? remembered
                              : c.start == Start::Standard ? standard
                                                           : home;
    EXPECT_EQ(StartFolder(remembered, standard, home), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFolderTest,
    testing::Values(StartCase{"RememberedFolder", Place::Folder, Place::Folder, Start::Remembered},
                    StartCase{"RememberedFolderGone", Place::Missing, Place::Folder, Start::Standard},
                    StartCase{"RememberedIsAFile", Place::File, Place::Folder, Start::Standard},
                    StartCase{"NothingRemembered", Place::Unset, Place::Folder, Start::Standard},
                    StartCase{"NoStandardFolder", Place::Unset, Place::Missing, Start::Home},
                    StartCase{"NeitherThere", Place::Missing, Place::Unset, Start::Home}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quilvane
