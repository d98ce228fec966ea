#include "missions/dialogue_handling.h"

#include "missions/camera_positioning_according_to_dialogue.h"
#include "missions/type_writer_effect.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

namespace {
void PlayClip(const Ref<SceneObject>& obj, const char* clip) {
    if (auto* player = obj ? obj->GetComponent<ClipPlayer>() : nullptr) player->Play(clip);
}
}  // namespace

void DialogueHandling::OnCreate() {
    OnAnimation();
    typeWriter = GetComponent<TypeWriterEffect>();
    if (Text.empty()) {
        // Nothing to brief: close at once rather than leave the HUD hidden behind an empty box.
        Log("briefing '", object().Path(), "' has no lines; closed");
        Close();
        return;
    }
    TypeLine();
}

// The list is hidden at start, not at creation: the gameplay scene's bootstrap switches the
// player's group (and its HUD) on while the scene awakens, and a HUD hidden before its own
// creation would miss it (its platform switch, its pick-up button's registry) until the
// briefing closes. Start comes after every creation and before the first frame is drawn.
void DialogueHandling::OnStart() { HideList(true); }

void DialogueHandling::TypeLine() {
    UiText* label = TextObj ? TextObj->GetComponent<UiText>() : nullptr;
    if (typeWriter)
        typeWriter->ShowText(Text[Counter], label);
    else if (label)
        label->text = Text[Counter];
}

void DialogueHandling::HideList(bool hide) {
    for (const auto& o : ObjectWhichYouWantToDisable) {
        if (!o) continue;
        if (o->name() == kMinimapCanvasName) {
            if (auto* canvas = o->GetComponent<Canvas>()) canvas->SetEnabled(!hide);
        } else {
            o->SetActive(!hide);
        }
    }
}

void DialogueHandling::Close() {
    Transform* parent = transform().parent();
    Transform* root = parent ? parent->parent() : nullptr;
    if (root) root->object().SetActive(false);
    HideList(false);
}

void DialogueHandling::NextButton() {
    Counter += 1;
    int lines = static_cast<int>(Text.size());
    if (Counter < lines) {
        if (auto* camera = CameraObjPos
                               ? CameraObjPos->GetComponent<CameraPositioningAccordingToDialogue>()
                               : nullptr)
            camera->NextPosition();
        OffAnimation();
        Schedule("OnAnimation", kShowDelay);
        TypeLine();
    } else {
        Close();
    }
    if (lines == Counter + 1) Schedule("ChangeTexture", kShowDelay);
}

void DialogueHandling::OnAnimation() {
    PlayClip(ImageObj, "ImageOn");
    PlayClip(NextButtonObj, "NextOn");
    PlayClip(HeadingObj, "HeadingOn");
}

void DialogueHandling::OffAnimation() {
    PlayClip(ImageObj, "ImageOff");
    PlayClip(NextButtonObj, "NextOff");
    PlayClip(HeadingObj, "HeadingOff");
}

void DialogueHandling::ChangeTexture() {
    if (auto* image = NextButtonObj ? NextButtonObj->GetComponent<UiImage>() : nullptr)
        image->sprite = OkTexture;
}

void DialogueHandling::Describe(TypeInfo<DialogueHandling>& t) {
    t.Field("ImageObj", &DialogueHandling::ImageObj)
        .Field("NextButtonObj", &DialogueHandling::NextButtonObj)
        .Field("HeadingObj", &DialogueHandling::HeadingObj)
        .Field("TextObj", &DialogueHandling::TextObj)
        .Field("CameraObjPos", &DialogueHandling::CameraObjPos)
        .Field("Text", &DialogueHandling::Text)
        .Field("Counter", &DialogueHandling::Counter)
        .Field("ObjectWhichYouWantToDisable", &DialogueHandling::ObjectWhichYouWantToDisable)
        .Field("OkTexture", &DialogueHandling::OkTexture)
        .Operation("NextButton", &DialogueHandling::NextButton)
        .Operation("OnAnimation", &DialogueHandling::OnAnimation)
        .Operation("OffAnimation", &DialogueHandling::OffAnimation)
        .Operation("ChangeTexture", &DialogueHandling::ChangeTexture);
}

}  // namespace tf
