/*
 * Turns a system language into the language name the game uses, through one constant table
 * searched from front to back. ToCountryCode depends on the table's last row for languages it does
 * not find, and is also registered by name so that it can be called through lk::StaticOperations.
 */
#include "core/ConstName.h"

#include "platform/scene/StaticOperations.h"

// Being a static inside the function, the table is built on first use, so another file's static
// initialiser can already call it.
const std::array<std::pair<lk::SystemLanguage, const char*>, 43>& ConstName::COUTRY_CODES() {
    using L = lk::SystemLanguage;
    // The size must equal the number of rows: spare entries would hold null names, which cannot
    // become a std::string.
    static const std::array<std::pair<lk::SystemLanguage, const char*>, 43> table = {{
        {L::Afrikaans, "Afrikaans"},     {L::Arabic, "Arabic"},
        {L::Basque, "English"},          {L::Belarusian, "Belarusian"},
        {L::Bulgarian, "Bulgarian"},     {L::Catalan, "Catalan"},
        {L::Chinese, "Chinese"},         {L::Czech, "Czech"},
        {L::Danish, "Danish"},           {L::Dutch, "Dutch"},
        {L::English, "English"},         {L::Estonian, "Estonian"},
        {L::Faroese, "Faroese"},         {L::Finnish, "Finnish"},
        {L::French, "French"},           {L::German, "German"},
        {L::Greek, "Greek"},             {L::Hebrew, "Hebrew"},
        {L::Icelandic, "Icelandic"},     {L::Indonesian, "Indonesian"},
        {L::Italian, "Italian"},         {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},           {L::Latvian, "Latvian"},
        {L::Lithuanian, "Lithuanian"},   {L::Norwegian, "Norwegian"},
        {L::Polish, "Polish"},           {L::Portuguese, "Portuguese"},
        {L::Romanian, "Romanian"},       {L::Russian, "Russian"},
        {L::SerboCroatian, "SerboCroatian"}, {L::Slovak, "Slovak"},
        {L::Slovenian, "Slovenian"},     {L::Spanish, "Spanish"},
        {L::Swedish, "Swedish"},         {L::Thai, "Thai"},
        {L::Turkish, "Turkish"},         {L::Ukrainian, "Ukrainian"},
        {L::Vietnamese, "Vietnamese"},   {L::ChineseSimplified, "Chinese"},
        {L::ChineseTraditional, "Chinese"}, {L::Hungarian, "Hungarian"},
        {L::Unknown, "English"},
    }};
    return table;
}

std::string ConstName::ToCountryCode(lk::SystemLanguage language) {
    for (const auto& [l, name] : COUTRY_CODES())
        if (l == language) return name;
    // The Unknown row ends this recursion after one step; without that row it would never return.
    return ToCountryCode(lk::SystemLanguage::Unknown);
}

namespace {
const bool kOperations =
    lk::StaticOperations::Add("ConstName.ToCountryCode", &ConstName::ToCountryCode);
}  // namespace
