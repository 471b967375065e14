// The log file in the data folder: every line with its level, and bounded by rotation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/LogFile.h"
#include "support/TempFolder.h"

namespace lk {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, KeepsEveryLineAndRotatesAtTheLimit) {
    const test::TempFolder folder{"lk-log"};
    const auto file = folder / "data" / "lampkeeper.log";  // the folder is made
    {
        LogFile log;
        ASSERT_TRUE(log.Open(file, 400));
        Log::Info("first line");
        Log::Error("a fault");
        const std::string text = Read(file);
        EXPECT_NE(text.find("[info] first line\n"), std::string::npos) << text;
        EXPECT_NE(text.find("[error] a fault\n"), std::string::npos) << text;
        for (int i = 0; i < 40; ++i) Log::Info("line " + std::to_string(i));
    }
    Log::Info("after closing");  // goes nowhere near the file
    const auto older = std::filesystem::path(file.string() + ".1");
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(file), 400u);
    EXPECT_LE(std::filesystem::file_size(older), 400u + 64u);  // the limit and the line past it
    EXPECT_NE(Read(file).find("line 39"), std::string::npos);
    EXPECT_EQ(Read(file).find("after closing"), std::string::npos);
    EXPECT_EQ(Read(older).find("first line"), std::string::npos) << "two files at most";

    // A file already past the limit when the game starts is rotated first.
    {
        LogFile again;
        std::ofstream(file, std::ios::app) << std::string(500, 'x') << "\n";
        ASSERT_TRUE(again.Open(file, 400));
        Log::Info("fresh start");
    }
    EXPECT_EQ(Read(file).find('x'), std::string::npos);
    EXPECT_NE(Read(file).find("fresh start"), std::string::npos);
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedAndLeftOut) {
    const test::TempFolder folder{"lk-log"};
    const auto notAFolder = folder.Write("file", "x");
    std::string said;
    const Log::Capture capture([&](LogLevel, std::string_view m) { said += std::string(m); });
    LogFile log;
    EXPECT_FALSE(log.Open(notAFolder / "lampkeeper.log"));
    EXPECT_NE(said.find("cannot write"), std::string::npos) << said;
}

}  // namespace
}  // namespace lk
