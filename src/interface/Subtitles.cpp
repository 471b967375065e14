/*
 * Polls the voice channel each frame and shows the matching line, or hides the panel when there is
 * none. VoiceLine yields an empty text for silence, a missing controller or an untranslated clip,
 * and switched-off subtitles give the same, so Update has one case for hiding.
 */
#include "interface/Subtitles.h"

#include "core/GameController.h"
#include "platform/io/PlayerSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"

LK_REGISTER_COMPONENT(Subtitles) {
    type.Field("panel", &Subtitles::panel);
    type.Field("background", &Subtitles::background);
    type.Field("line", &Subtitles::line);
}

namespace {
// The line of the clip the voice channel plays; empty when none or when it has no line.
std::string VoiceLine() {
    const GameController* game = GameController::ins.get();
    const lk::AudioSource* voice = game ? game->aus.get() : nullptr;
    if (!voice || !voice->clip || !voice->isPlaying()) return {};
    const std::string key = "voice_" + voice->clip->name;
    const std::string text = lk::Localization::Get(key);
    // Getting the key itself back means that no table holds the line: a clip named "door" without
    // an entry returns "voice_door", which must not reach the screen.
    return text == key ? std::string() : text;
}
}  // namespace

void Subtitles::Update() {
    const lk::PlayerSettings& settings = lk::PlayerSettings::Current();
    const std::string text = settings.subtitles ? VoiceLine() : std::string();
    lk::GameObject* p = panel.get();
    if (!p) return;
    // The panel is switched only when its state differs from the one wanted.
    if (p->activeSelf() != !text.empty()) p->SetActive(!text.empty());
    if (text.empty()) return;
    if (lk::ui::Text* t = line.get()) {
        if (t->text != text) t->SetText(text);
        // Size and backing are written every frame while a line shows, so a changed setting takes
        // effect in the middle of a line.
        t->fontSize = settings.subtitleSize;
    }
    if (lk::ui::Image* b = background.get()) b->color.a = settings.subtitleBackground;
}
