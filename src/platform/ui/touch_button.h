#pragma once
// The touch-input package's on-screen button: held while any pointer presses it, published
// as the virtual button `buttonName` (pressed this frame, held, released this frame).
#include <string>

#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace tf {

class TouchButton final : public Behaviour, public PointerHandler {
public:
    std::string buttonName = "Fire1";
    bool held() const { return pointers_ > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

    static void Describe(TypeInfo<TouchButton>& t) {
        t.Field("buttonName", &TouchButton::buttonName);
    }

private:
    int pointers_ = 0;
};

}  // namespace tf
