/*
 * Picks a row of a small table by folder kind, tries that row's environment variable and then
 * falls back to a folder under the user's home.
 */
#include "platform/io/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lk {

namespace {
std::filesystem::path Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path HomeFolder() {
    if (std::filesystem::path home = Variable("HOME"); !home.empty()) return home;
    // The password database, asked by real user id, covers a process started without HOME.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}
}  // namespace

std::filesystem::path UserFolderPath(UserFolder kind) {
    struct Rule {
        const char* variable;
        const char* underHome;
    };
    // The rows stand in the order of UserFolder's enumerators, because the kind is cast straight
    // to an index. A new enumerator needs its row at the same place.
    static constexpr Rule kRules[] = {{"XDG_DATA_HOME", ".local/share"},
                                      {"XDG_CONFIG_HOME", ".config"},
                                      {"XDG_CACHE_HOME", ".cache"}};
    const Rule& rule = kRules[static_cast<int>(kind)];
    if (std::filesystem::path xdg = Variable(rule.variable); xdg.is_absolute())
        return xdg / "lampkeeper";
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / rule.underHome / "lampkeeper";
}

}  // namespace lk
