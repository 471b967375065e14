/*
 * Checks where the per-user data, config and cache folders land for given environment values, and
 * that the key bindings file follows the same rule. The environment belongs to the whole process,
 * so each test lists the variables it touches in a SavedEnvironment before setting them.
 */
#include "platform/io/UserFolders.h"

#include <gtest/gtest.h>

#include "platform/input/KeyBindings.h"
#include "support/SavedEnvironment.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

TEST(UserFolders, FollowTheXdgRules) {
    struct Case {
        UserFolder kind;
        const char* variable;  // the XDG variable of that kind
        const char* value;
        const char* expected;
    };
    // An absolute value is used with the program's folder appended, so /xdg gives /xdg/lampkeeper.
    // Null, empty and relative values all give the default under HOME.
    const Case cases[] = {
        {UserFolder::Data, "XDG_DATA_HOME", "/xdg", "/xdg/lampkeeper"},
        {UserFolder::Data, "XDG_DATA_HOME", nullptr, "/home/p/.local/share/lampkeeper"},
        {UserFolder::Data, "XDG_DATA_HOME", "rel", "/home/p/.local/share/lampkeeper"},
        {UserFolder::Config, "XDG_CONFIG_HOME", "/xdg", "/xdg/lampkeeper"},
        {UserFolder::Config, "XDG_CONFIG_HOME", "", "/home/p/.config/lampkeeper"},
        {UserFolder::Config, "XDG_CONFIG_HOME", "rel", "/home/p/.config/lampkeeper"},
        {UserFolder::Cache, "XDG_CACHE_HOME", "/xdg", "/xdg/lampkeeper"},
        {UserFolder::Cache, "XDG_CACHE_HOME", nullptr, "/home/p/.cache/lampkeeper"},
        {UserFolder::Cache, "XDG_CACHE_HOME", "./rel", "/home/p/.cache/lampkeeper"},
    };
    test::SavedEnvironment saved({"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME"});
    // A fixed HOME makes the expected defaults the same on every machine.
    test::SavedEnvironment::Set("HOME", "/home/p");
    for (const Case& c : cases) {
        test::SavedEnvironment::Set(c.variable, c.value);
        EXPECT_EQ(UserFolderPath(c.kind), fs::path(c.expected)) << c.variable << "=" << c.value;
    }
}

// The key file is read from the config folder: a relative XDG_CONFIG_HOME is not used.
TEST(UserFolders, KeyFileIgnoresARelativeConfigHome) {
    test::SavedEnvironment saved({"XDG_CONFIG_HOME", "HOME"});
    test::SavedEnvironment::Set("HOME", "/home/p");
    // Using this value would make the file's place depend on the working directory.
    test::SavedEnvironment::Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(KeyBindings::UserFile(), fs::path("/home/p/.config/lampkeeper/keys.json"));
}

}  // namespace
}  // namespace lk
