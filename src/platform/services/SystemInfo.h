#pragma once
// What the platform tells the game about the device: its language and its network.
#include <optional>

#include "platform/scene/Enum.h"

namespace lk {

// The device languages the platform can report, "Unknown" being the undetermined language.
LK_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech,
        Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew,
        Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish,
        Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai,
        Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hungarian, Unknown);

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class SystemInfo {
public:
    // From the environment: the first set of LC_ALL, LC_MESSAGES, LANG ("vi_VN.UTF-8").
    static SystemLanguage Language();
    static SystemLanguage LanguageFromLocale(const char* locale);  // null or "C": Unknown
    // Reachable when a network interface other than loopback is up.
    static NetworkReachability Reachability();
    // What scenarios and tests make the device report instead (empty: the real answer).
    static void OverrideLanguage(std::optional<SystemLanguage> language);
    static void OverrideReachability(std::optional<NetworkReachability> reachability);
};

}  // namespace lk
