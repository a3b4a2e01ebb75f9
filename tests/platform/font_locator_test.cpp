// Finding fonts: the installed Chinese font is found (face 2 of the CJK collection), and every way of
// not having a font gives a clear message; the program then exits with status 1 and says why.
#include "platform/sdl/font_locator.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sdl/text_renderer.h"
#include "tests/platform/run_tidekeep.h"
#include "tests/platform/software_target.h"

namespace reef::platform {
namespace {

// Font lookups are tested in-process first and then through the exit status of the real program. A
// lookup yields either a font or an error text, and the tests check both sides. A file that exists
// but holds no font is tried on TextRenderer::Create, which needs a render target. This first test
// needs a Chinese text font installed on the machine.
TEST(FontLocator, FindsTheChineseTextFont) {
    const FontLookup f = LocateTextFont();
    // An ASSERT, because the lines below dereference the font.
    ASSERT_TRUE(f.font) << f.error;
    EXPECT_TRUE(f.error.empty());
    EXPECT_TRUE(std::filesystem::exists(f.font->path));
    // A .ttc file holds several faces, and the index picks one. It is checked for this collection
    // only, since another installed font may have a different layout.
    if (f.font->path.ends_with("NotoSansCJK-Regular.ttc")) {
        EXPECT_EQ(f.font->faceIndex, 2);
    }
}

TEST(FontLocator, AnUnknownFamilyIsNotAnsweredWithSomeOtherFont) {
    EXPECT_FALSE(LocateFont("Tidekeep No Such Family"));
    // The second argument is a text that has to come back in the error next to the family name.
    const FontLookup f = LocateFamily("Tidekeep No Such Family", "fonts-tidekeep-missing");
    EXPECT_FALSE(f.font);
    EXPECT_NE(f.error.find("Tidekeep No Such Family"), std::string::npos) << f.error;
    EXPECT_NE(f.error.find("fonts-tidekeep-missing"), std::string::npos) << f.error;
}

TEST(FontLocator, MissingFontPathGivesAClearError) {
    const FontLookup f = LocateTextFont("/no/such/dir/font.ttf");
    EXPECT_FALSE(f.font);
    EXPECT_NE(f.error.find("/no/such/dir/font.ttf"), std::string::npos) << f.error;
    EXPECT_NE(f.error.find("--font"), std::string::npos) << f.error;
}

TEST(FontLocator, AFileThatIsNotAFontIsRefusedByTheTextRenderer) {
    const std::filesystem::path bogus = std::filesystem::temp_directory_path() / "tidekeep_not_a_font.ttf";
    {
        // The scope closes the file, so its text is on disk before the renderer opens it.
        std::ofstream out(bogus);
        out << "this is not a font";
    }
    testing::SoftwareTarget target(64, 64);
    std::string error;
    // The 0 is the face index; the path is given directly, without any lookup.
    EXPECT_FALSE(TextRenderer::Create(target.renderer(), {bogus.string(), 0}, error));
    EXPECT_NE(error.find(bogus.string()), std::string::npos) << error;
    std::filesystem::remove(bogus);
}

// Shares its name with the helper it calls, so the qualification must stay: an unqualified call
// would find this function and recurse without end.
std::pair<int, std::string> RunTidekeep(const std::string& args) {
    tidekeep_test::ProgramRun run = tidekeep_test::RunTidekeep(args);
    return {run.status, std::move(run.output)};
}

TEST(FontLocator, ProgramWithAMissingFontExitsWithStatusOneAndSaysWhy) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "tidekeep_font_test").string();
    const auto [status, output] =
        RunTidekeep("--headless --frames 1 --data-dir " + dataDir + " --font /no/such/font.ttf");
    // Status 1 sets a font that cannot be used apart from a mistake in the arguments, which gives
    // status 2.
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("/no/such/font.ttf"), std::string::npos) << output;
}

// /etc/hostname is a regular text file on common Linux systems, so the path itself is good and the
// run has to fail on the content.
TEST(FontLocator, ProgramWithANonFontFileExitsWithStatusOne) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "tidekeep_font_test").string();
    const auto [status, output] =
        RunTidekeep("--headless --frames 1 --data-dir " + dataDir + " --font /etc/hostname");
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("/etc/hostname"), std::string::npos) << output;
}

}  // namespace
}  // namespace reef::platform
