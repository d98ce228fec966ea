#pragma once
// The mission briefing: a panel with a speaker picture, a heading, a text box and a "next"
// button, two levels below the briefing's root. Each line is typed out; each "next" cuts the
// briefing camera to the next line's shot; the last "next" closes the briefing. While it is up
// the listed HUD objects are hidden (the minimap's canvas is only switched off).
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class TypeWriterEffect;

class DialogueHandling : public Behaviour {
public:
    static constexpr float kShowDelay = 1;  // s from a "next" to the pictures coming back
    static constexpr const char* kMinimapCanvasName = "MiniMapCanvas2D";

    Ref<SceneObject> ImageObj, NextButtonObj, HeadingObj;  // each with its own clip player
    Ref<SceneObject> TextObj;          // carries the label the lines are typed into
    Ref<SceneObject> CameraObjPos;     // carries the CameraPositioningAccordingToDialogue
    std::vector<std::string> Text;     // the briefing lines, in order
    int Counter = 0;                   // the line on screen
    Ref<TypeWriterEffect> typeWriter;  // on the same object, found at creation
    std::vector<Ref<SceneObject>> ObjectWhichYouWantToDisable;
    std::string OkTexture;  // the next button's picture for the last line

    void NextButton();
    void OnAnimation();  // also scheduled by name
    void OffAnimation();
    void ChangeTexture();  // scheduled by name

    void OnCreate() override;
    void OnStart() override;

    static void Describe(TypeInfo<DialogueHandling>& t);

private:
    void TypeLine();
    void HideList(bool hide);
    void Close();
};

}  // namespace tf
