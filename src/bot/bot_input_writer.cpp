/*
 * Collects what the bot wants to do in a frame and turns it into input events for the sink. Press,
 * PressKey and Tap store a request, Flush sends it as a down event and moves it to a held slot,
 * and the next Flush sends the matching up. Ups go out before downs, so letting go of one button
 * and pressing another in the same frame reach the game in that order. Without a sink, Flush does
 * nothing.
 */
#include "bot/bot_input_writer.h"

#include <cmath>

#include "platform/runner/headless_runner.h"
#include "platform/runner/input_script.h"

namespace tf {
namespace {

// Axis changes smaller than this are not worth an event (and a recording line).
constexpr float kAxisEpsilon = 1e-3f;

ScriptEvent Event(ScriptEvent::Kind kind, ScriptEvent::Phase phase, const char* name) {
    ScriptEvent e;
    e.kind = kind;
    e.phase = phase;
    if (name) e.name = name;  // short names: no allocation
    return e;
}

}  // namespace

void BotInputWriter::Press(const char* button) {
    // One press a frame: a second one waits for the next frame (the bot asks again).
    if (pressed_ || held_ == button) return;
    // Keeps the pointer, not a copy, so the string must live until the Flush that sends its up
    // event; a literal does.
    pressed_ = button;
}

void BotInputWriter::PressKey(const char* key) {
    if (key_ || keyHeld_ == key) return;
    key_ = key;
}

bool BotInputWriter::Tap(Scene& scene, const std::string& path, std::string* why) {
    if (tapDown_ || tapHeld_) {
        if (why) *why = "another tap is still held";
        return false;
    }
    std::string reason;
    Vec2 p{0};
    if (!ResolveTap(scene, path, p, reason)) {
        if (why) *why = reason;
        return false;
    }
    // The point is resolved now and used again for the up event, so the finger lifts where it went
    // down even if the element moves.
    tapAt_ = p;
    tapDown_ = true;
    return true;
}

void BotInputWriter::SendAxis(const char* name, float value) {
    ScriptEvent e = Event(ScriptEvent::Kind::Axis, ScriptEvent::Phase::Move, name);
    e.x = value;
    sink_(e);
}

void BotInputWriter::Flush() {
    if (!sink_) return;
    if (held_) {
        sink_(Event(ScriptEvent::Kind::Button, ScriptEvent::Phase::Up, held_));
        held_ = nullptr;
    }
    if (keyHeld_) {
        sink_(Event(ScriptEvent::Kind::Key, ScriptEvent::Phase::Up, keyHeld_));
        keyHeld_ = nullptr;
    }
    if (tapHeld_) {
        ScriptEvent e = Event(ScriptEvent::Kind::Touch, ScriptEvent::Phase::Up, nullptr);
        e.id = ScriptPlayback::kTapFinger;
        e.x = tapAt_.x;
        e.y = tapAt_.y;
        sink_(e);
        tapHeld_ = false;
    }
    // Compared with the last value sent, not the last one wanted, so slow drift still goes out:
    // after 0.5, a wanted 0.5008 is held back and 0.5012 is sent.
    if (std::abs(move_.x - sentMove_.x) > kAxisEpsilon)
        SendAxis("Horizontal", sentMove_.x = move_.x);
    if (std::abs(move_.y - sentMove_.y) > kAxisEpsilon) SendAxis("Vertical", sentMove_.y = move_.y);
    if (std::abs(look_.x - sentLook_.x) > kAxisEpsilon)
        SendAxis("HorizontalPad", sentLook_.x = look_.x);
    if (std::abs(look_.y - sentLook_.y) > kAxisEpsilon)
        SendAxis("VerticalPad", sentLook_.y = look_.y);
    if (pressed_) {
        sink_(Event(ScriptEvent::Kind::Button, ScriptEvent::Phase::Down, pressed_));
        held_ = pressed_;
        pressed_ = nullptr;
        ++presses_;
    }
    if (key_) {
        sink_(Event(ScriptEvent::Kind::Key, ScriptEvent::Phase::Down, key_));
        keyHeld_ = key_;
        key_ = nullptr;
    }
    if (tapDown_) {
        ScriptEvent e = Event(ScriptEvent::Kind::Touch, ScriptEvent::Phase::Down, nullptr);
        e.id = ScriptPlayback::kTapFinger;
        e.x = tapAt_.x;
        e.y = tapAt_.y;
        sink_(e);
        tapDown_ = false;
        tapHeld_ = true;
    }
}

void BotInputWriter::Release() {
    // Requests are dropped before flushing so that no new down event goes out.
    move_ = look_ = Vec2(0);
    pressed_ = key_ = nullptr;
    tapDown_ = false;
    Flush();
    Flush();  // lifts what the first one left held
}

}  // namespace tf
