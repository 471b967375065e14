/*
 * Tells the system's language from environment variables and its network state from the list of
 * interfaces. An override is looked at first in both cases and stays in force until an empty
 * optional replaces it. Language picks the variable, and LanguageFromLocale turns its text into a
 * language without using any shared state.
 */
#include "platform/services/SystemInfo.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace lk {
namespace {
std::optional<SystemLanguage> languageOverride;
std::optional<NetworkReachability> reachabilityOverride;
}  // namespace

void SystemInfo::OverrideLanguage(std::optional<SystemLanguage> language) {
    languageOverride = language;
}

void SystemInfo::OverrideReachability(std::optional<NetworkReachability> reachability) {
    reachabilityOverride = reachability;
}

SystemLanguage SystemInfo::LanguageFromLocale(const char* locale) {
    if (!locale || !*locale) return SystemLanguage::Unknown;
    const std::string l(locale);
    // "pt_BR.UTF-8" gives the code "pt" and the region "BR"; a plain "en" has no separator and is
    // taken whole.
    const std::string code = l.substr(0, l.find_first_of("_.@-"));
    const std::string region = l.find('_') != std::string::npos ? l.substr(l.find('_') + 1, 2) : "";
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Codes are compared whole and in lower case. Several may share a language, as nb, nn and no
    // do, but each code should appear once, because the first match wins.
    static const Entry kCodes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},    {"hu", SystemLanguage::Hungarian},
    };
    // Handled apart from the table because the region decides the script: zh_SG is simplified,
    // zh_HK traditional, and zh alone stays plain Chinese.
    if (code == "zh") {
        if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    for (const auto& e : kCodes)
        if (code == e.code) return e.language;
    // Also the result for locales that name no language, such as "C" or "POSIX".
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::Language() {
    if (languageOverride) return *languageOverride;
    // This is the usual POSIX precedence. The first variable that is not empty decides, even if
    // its language is unknown: LC_ALL=C with LANG=fr_FR gives Unknown, not French.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

NetworkReachability SystemInfo::Reachability() {
    if (reachabilityOverride) return *reachabilityOverride;
    ifaddrs* list = nullptr;
    // A failed query counts as no network, and leaves no list to free.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // Stops at the first interface that is up, running and not loopback, since loopback is present
    // without a network too. This shows a working link, not that a host on the internet answers.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    // The caller owns the list; only the flag is needed after this.
    freeifaddrs(list);
    // The kind of link is not told apart: wired, wireless and mobile interfaces all give the same
    // answer.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

}  // namespace lk
