/*
 * Turns the parsed JSON of a controller file into a ControllerAsset, replacing names by indexes
 * into its params and states. Parse sets up a Parser, which walks the file from parameters to
 * layers, and within a layer from states to the default state and transitions, because each step
 * looks up names stored by the ones before. Errors are gathered in ctx and reading goes on where
 * it can, so one load can report several mistakes. The asset is filled in place, and the result of
 * Parse tells whether it may be used.
 */
#include "platform/anim/controller_asset.h"

#include <cmath>
#include <sstream>

#include "platform/anim/anim_json.h"
#include "platform/core/type_registry.h"

namespace tf {

using namespace anim_json;

// The index is the state's position in the order it was stored, and transitions keep it in place
// of the name. States must therefore not be reordered or removed once transitions are read.
int LayerDef::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int ControllerAsset::FindParam(std::string_view n) const {
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// Lives for one Parse call: out and loadClip are references to that call's arguments.
struct Parser {
    ControllerAsset& out;
    const ControllerAsset::ClipLoader& loadClip;
    ReadContext ctx;
    std::vector<std::string> clipErrors;

    void Params(const Value& v) {
        if (!v.IsObject()) {
            ctx.Error(v.line(), "\"parameters\" is an object of name: type");
            return;
        }
        for (const auto& [name, def] : v.members()) {
            ParamDef p;
            p.name = name;
            // Two spellings are accepted, the short "Speed": "float" and the long "Speed":
            // {"type": "float", "default": 1}.
            const Value* type = def.IsObject() ? def.Find("type") : &def;
            std::string t;
            if (!type || !ReadString(*type, t, ctx, "parameter type")) continue;
            if (t == "float")
                p.type = ParamType::Float;
            else if (t == "int")
                p.type = ParamType::Int;
            else if (t == "bool")
                p.type = ParamType::Bool;
            else if (t == "trigger")
                p.type = ParamType::Trigger;
            else {
                ctx.Error(type->line(),
                          "parameter '" + name + "': type is float, int, bool or trigger");
                continue;
            }
            if (def.IsObject()) {
                static const char* const kKeys[] = {"type", "default", nullptr};
                CheckKeys(def, kKeys, ctx, "a parameter");
                if (const Value* d = def.Find("default")) {
                    // The default is stored as a float whatever the type, with true as 1 and false
                    // as 0. The JSON kind must fit the type, so 1.5 is refused for an int and 1
                    // for a bool. After a wrong default the parameter is still added, which spares
                    // later uses of its name a misleading error.
                    if (d->IsBool() && (p.type == ParamType::Bool || p.type == ParamType::Trigger))
                        p.defaultValue = d->AsBool() ? 1.0f : 0.0f;
                    else if (d->IsNumber() && p.type == ParamType::Float)
                        p.defaultValue = static_cast<float>(d->AsDouble());
                    else if (d->IsInt() && p.type == ParamType::Int)
                        p.defaultValue = static_cast<float>(d->AsInt());
                    else
                        ctx.Error(d->line(), "parameter '" + name + "': default of the wrong kind");
                }
            }
            // The first definition of a name wins and the second is only reported.
            if (out.FindParam(name) >= 0)
                ctx.Error(def.line(), "parameter '" + name + "' twice");
            else
                out.params.push_back(p);
        }
    }

    // Gives the index of a float parameter, or -1 after an error. It searches out.params, so
    // Params must have run first. Callers store the -1 as it is, which is one reason not to use an
    // asset whose Parse failed.
    int FloatParam(const Value& v) {
        std::string n;
        if (!ReadString(v, n, ctx, "blend parameter")) return -1;
        int i = out.FindParam(n);
        if (i < 0 || out.params[i].type != ParamType::Float) {
            ctx.Error(v.line(), "'" + n + "' is not a float parameter");
            return -1;
        }
        return i;
    }

    std::shared_ptr<const AnimClip> Clip(const Value& v) {
        std::string n;
        if (!ReadString(v, n, ctx, "clip")) return nullptr;
        // The loader writes into the same error list, so its own details reach the caller of Parse
        // together with the message below.
        auto clip = loadClip(n, v.line(), ctx.errors);
        if (!clip) ctx.Error(v.line(), "clip '" + n + "' could not be loaded");
        return clip;
    }

    // Reads one state and appends it to the layer. Most mistakes inside it are reported without
    // dropping it, so transitions naming the state still resolve. A state with neither clip nor
    // blend is accepted and has no motions.
    void State(const std::string& name, const Value& v, LayerDef& layer) {
        static const char* const kKeys[] = {"clip",           "blend", "motions", "speed",
                                            "speedParameter", "hooks", nullptr};
        StateDef s;
        s.name = name;
        if (!v.IsObject()) {
            ctx.Error(v.line(), "state '" + name + "' is an object");
            return;
        }
        CheckKeys(v, kKeys, ctx, "a state");
        if (const Value* c = v.Find("clip")) {
            Motion m;
            m.clip = Clip(*c);
            if (m.clip) s.motions.push_back(m);
        }
        if (const Value* b = v.Find("blend")) {
            // An array of two names blends over two parameters; anything else is taken as a single
            // name. An array of three therefore ends up in FloatParam, which refuses it because it
            // isn't a string.
            if (b->IsArray() && b->items().size() == 2) {
                s.blend = StateDef::Blend::Planar;
                s.blendX = FloatParam(b->items()[0]);
                s.blendY = FloatParam(b->items()[1]);
            } else {
                s.blend = StateDef::Blend::Linear;
                s.blendX = FloatParam(*b);
            }
            if (v.Find("clip")) ctx.Error(b->line(), "a state has a clip or a blend, not both");
            const Value* motions = v.Find("motions");
            if (!motions || !motions->IsArray()) {
                ctx.Error(b->line(), "a blend needs \"motions\": [{\"clip\": ..., ...}]");
            } else {
                // s.blend must be set by now, since Blended reads it to choose between "threshold"
                // and "position".
                for (const Value& mv : motions->items()) Blended(mv, s);
            }
        }
        if (const Value* sp = v.Find("speed")) {
            float speed = s.speed;
            // The limit applies to the absolute value, so negative speeds are allowed. A speed
            // beyond it is reported and the state keeps its default.
            if (ReadFloat(*sp, speed, ctx, "speed") && std::fabs(speed) > kMaxStateSpeed)
                ctx.Error(sp->line(), "speed: at most " + std::to_string(int(kMaxStateSpeed)) +
                                          " (either way)");
            else
                s.speed = speed;
        }
        if (const Value* sp = v.Find("speedParameter")) s.speedParam = FloatParam(*sp);
        if (const Value* h = v.Find("hooks")) {
            if (!h->IsArray())
                ctx.Error(h->line(), "\"hooks\" is an array");
            else
                for (const Value& hv : h->items()) Hook(hv, s);
        }
        // The name is checked against the states already stored, so the first of two equal names
        // stays and keeps its index.
        if (layer.FindState(name) >= 0)
            ctx.Error(v.line(), "state '" + name + "' twice");
        else
            layer.states.push_back(std::move(s));
    }

    void Blended(const Value& v, StateDef& s) {
        static const char* const kKeys[] = {"clip", "threshold", "position", nullptr};
        if (!v.IsObject() || !v.Find("clip")) {
            ctx.Error(v.line(), "a blend motion is {\"clip\": name, ...}");
            return;
        }
        CheckKeys(v, kKeys, ctx, "a blend motion");
        Motion m;
        // A clip that failed to load doesn't end the method here: the threshold or position is
        // still read, so that mistakes in it are reported in the same run. The motion itself is
        // left out at the end.
        m.clip = Clip(*v.Find("clip"));
        if (s.blend == StateDef::Blend::Linear) {
            const Value* t = v.Find("threshold");
            if (!t)
                ctx.Error(v.line(), "a 1D blend motion needs \"threshold\"");
            else
                ReadFloat(*t, m.threshold, ctx, "threshold");
        } else {
            const Value* p = v.Find("position");
            if (!p || !p->IsArray() || p->items().size() != 2) {
                ctx.Error(v.line(), "a 2D blend motion needs \"position\": [x, y]");
            } else {
                ReadFloat(p->items()[0], m.position.x, ctx, "position");
                ReadFloat(p->items()[1], m.position.y, ctx, "position");
            }
        }
        if (m.clip) s.motions.push_back(m);
    }

    // Accepts a bare type name or an object with "type" and "fields". Neither the type nor the
    // fields are checked against a registered hook here; the fields are kept as raw JSON, along
    // with the line they came from.
    void Hook(const Value& v, StateDef& s) {
        HookDef h;
        h.line = v.line();
        if (v.IsString()) {
            h.type = v.AsString();
        } else if (v.IsObject() && v.Find("type")) {
            static const char* const kKeys[] = {"type", "fields", nullptr};
            CheckKeys(v, kKeys, ctx, "a hook");
            if (!ReadString(*v.Find("type"), h.type, ctx, "hook type")) return;
            if (const Value* f = v.Find("fields")) h.fields = *f;
        } else {
            ctx.Error(v.line(), "a hook is a type name or {\"type\": name, \"fields\": {...}}");
            return;
        }
        s.hooks.push_back(std::move(h));
    }

    // "Aim", "!Aim", "Reload" (trigger), "Forward > 0.1", "WeaponType == 2", "Aim == false".
    void Cond(const Value& v, TransitionDef& t) {
        std::string text;
        if (!ReadString(v, text, ctx, "condition")) return;
        std::istringstream in(text);
        std::vector<std::string> tok;
        // Tokens are split at white space only, so the operator needs spaces around it. "Forward >
        // 0.1" gives three tokens, while "Forward>0.1" is a single one and fails below as an
        // unknown parameter.
        for (std::string w; in >> w;) tok.push_back(w);
        Condition c;
        std::string name = tok.empty() ? "" : tok[0];
        bool negate = !name.empty() && name[0] == '!';
        // The mark has to go before the lookup, as parameters are stored without it: "!Aim"
        // searches for "Aim".
        if (negate) name.erase(0, 1);
        c.param = out.FindParam(name);
        if (c.param < 0) {
            ctx.Error(v.line(), "condition '" + text + "': no parameter '" + name + "'");
            return;
        }
        ParamType type = out.params[c.param].type;
        if (tok.size() == 1) {
            if (type != ParamType::Bool && type != ParamType::Trigger) {
                ctx.Error(v.line(), "condition '" + text + "': a number needs a comparison");
                return;
            }
            if (negate && type == ParamType::Trigger) {
                ctx.Error(v.line(), "condition '" + text + "': a trigger cannot be negated");
                return;
            }
            // A bare name is enough for bools and triggers, as the checks above have turned
            // numbers away.
            c.op = negate ? Condition::Op::IsFalse : Condition::Op::IsTrue;
        } else if (tok.size() == 3 && !negate) {
            const std::string& op = tok[1];
            const std::string& rhs = tok[2];
            if (type == ParamType::Bool) {
                if ((op != "==" && op != "!=") || (rhs != "true" && rhs != "false")) {
                    ctx.Error(v.line(),
                              "condition '" + text + "': bools compare == or != true/false");
                    return;
                }
                // Both comparisons being equal means the bool has to be true. "Aim != false" gives
                // false == false, so IsTrue; "Aim == false" gives true == false, so IsFalse.
                c.op = ((op == "==") == (rhs == "true")) ? Condition::Op::IsTrue
                                                         : Condition::Op::IsFalse;
            } else if (type == ParamType::Trigger) {
                ctx.Error(v.line(), "condition '" + text + "': a trigger is named alone");
                return;
            } else {
                try {
                    std::size_t used = 0;
                    c.threshold = std::stof(rhs, &used);
                    // std::stof stops at the first character it can't use, so "0.1x" would pass as
                    // 0.1. Here used is 3 and the size 4, and the throw leads to the same message
                    // as text that is no number or is out of range.
                    if (used != rhs.size()) throw std::invalid_argument(rhs);
                } catch (const std::exception&) {
                    ctx.Error(v.line(), "condition '" + text + "': '" + rhs + "' is not a number");
                    return;
                }
                // Equality is offered for ints only, because a computed float seldom hits an exact
                // value.
                if (op == ">")
                    c.op = Condition::Op::Greater;
                else if (op == "<")
                    c.op = Condition::Op::Less;
                else if (op == "==" && type == ParamType::Int)
                    c.op = Condition::Op::Equals;
                else if (op == "!=" && type == ParamType::Int)
                    c.op = Condition::Op::NotEqual;
                else {
                    ctx.Error(v.line(),
                              "condition '" + text + "': use > or < (and == or != for ints)");
                    return;
                }
            }
        } else {
            ctx.Error(v.line(),
                      "condition '" + text + "' is not 'name', '!name' or 'name op value'");
            return;
        }
        t.conditions.push_back(c);
    }

    // Reads one transition of a layer whose states are already stored. Errors in its optional keys
    // are reported but reading continues, so one pass can show them together.
    void Transition(const Value& v, LayerDef& layer) {
        static const char* const kKeys[] = {"from",     "to",     "when",   "duration", "fixed",
                                            "exitTime", "offset", "toSelf", nullptr};
        if (!v.IsObject()) {
            ctx.Error(v.line(), "a transition is an object");
            return;
        }
        CheckKeys(v, kKeys, ctx, "a transition");
        TransitionDef t;
        std::string from, to;
        const Value* f = v.Find("from");
        const Value* d = v.Find("to");
        if (!f || !d) {
            ctx.Error(v.line(), "a transition needs \"from\" (a state or \"any\") and \"to\"");
            return;
        }
        if (!ReadString(*f, from, ctx, "from") || !ReadString(*d, to, ctx, "to")) return;
        // -1 stands for "any" but is also what FindState returns for an unknown name. The checks
        // below therefore compare the text of from as well. It also means that a state called
        // "any" can't be named as a source.
        t.from = from == "any" ? -1 : layer.FindState(from);
        t.to = layer.FindState(to);
        if (from != "any" && t.from < 0) ctx.Error(f->line(), "no state '" + from + "'");
        if (t.to < 0) ctx.Error(d->line(), "no state '" + to + "'");
        if (const Value* w = v.Find("when")) {
            if (!w->IsArray())
                ctx.Error(w->line(), "\"when\" is an array of conditions");
            else
                for (const Value& cv : w->items()) Cond(cv, t);
        }
        if (const Value* x = v.Find("duration")) ReadFloat(*x, t.duration, ctx, "duration");
        if (const Value* x = v.Find("fixed")) ReadBool(*x, t.fixedDuration, ctx, "fixed");
        // The flag is set only when the key is there and could be read, so an unreadable exit time
        // counts as none.
        if (const Value* x = v.Find("exitTime"))
            t.hasExitTime = ReadFloat(*x, t.exitTime, ctx, "exitTime");
        if (const Value* x = v.Find("offset")) ReadFloat(*x, t.offset, ctx, "offset");
        if (const Value* x = v.Find("toSelf")) ReadBool(*x, t.canTransitionToSelf, ctx, "toSelf");
        if (t.duration < 0) ctx.Error(v.line(), "duration must be >= 0");
        // With neither, nothing would say when to take the transition. Conditions that failed to
        // parse aren't in the list, so a transition whose only condition is misspelt gets this
        // message too.
        if (!t.hasExitTime && t.conditions.empty())
            ctx.Error(v.line(), "a transition needs conditions or an exit time");
        // Stored transitions have a valid target, and their source is a valid index or -1 for
        // "any".
        if ((from == "any" || t.from >= 0) && t.to >= 0) layer.transitions.push_back(t);
    }

    void Layer(const Value& v) {
        static const char* const kKeys[] = {"name",   "weight",      "ik",   "default",
                                            "states", "transitions", nullptr};
        if (!v.IsObject()) {
            ctx.Error(v.line(), "a layer is an object");
            return;
        }
        CheckKeys(v, kKeys, ctx, "a layer");
        LayerDef layer;
        layer.ik = out.layers.empty();  // the base layer runs the IK pass unless told otherwise
        if (const Value* x = v.Find("name")) ReadString(*x, layer.name, ctx, "name");
        if (const Value* x = v.Find("weight")) ReadFloat(*x, layer.weight, ctx, "weight");
        if (const Value* x = v.Find("ik")) ReadBool(*x, layer.ik, ctx, "ik");
        const Value* states = v.Find("states");
        if (!states || !states->IsObject() || states->size() == 0) {
            ctx.Error(v.line(), "a layer needs \"states\": {name: {...}, ...}");
            return;
        }
        // All states are read before the default and the transitions, whatever the order of the
        // keys in the file, since both look states up by name.
        for (const auto& [name, sv] : states->members()) State(name, sv, layer);
        if (const Value* x = v.Find("default")) {
            std::string n;
            if (ReadString(*x, n, ctx, "default")) {
                layer.defaultState = layer.FindState(n);
                if (layer.defaultState < 0) {
                    ctx.Error(x->line(), "no state '" + n + "'");
                    // FindState has left -1 here; going back to the first state keeps the field a
                    // usable index.
                    layer.defaultState = 0;
                }
            }
        }
        if (const Value* tr = v.Find("transitions")) {
            if (!tr->IsArray())
                ctx.Error(tr->line(), "\"transitions\" is an array");
            else
                for (const Value& tv : tr->items()) Transition(tv, layer);
        }
        // States that aren't objects were skipped, so the list may have ended up empty. Such a
        // layer is dropped, which means a stored layer has at least one state.
        if (!layer.states.empty()) out.layers.push_back(std::move(layer));
    }
};

}  // namespace

// Appends to out without clearing it, so pass a fresh asset. On false, out holds whatever could be
// read, possibly with -1 as a parameter index, and should be discarded.
bool ControllerAsset::Parse(const Value& root, const std::string& file, ControllerAsset& out,
                            const ClipLoader& clipLoader, std::vector<std::string>& errors) {
    Parser p{out, clipLoader, {}, {}};
    p.ctx.file = file;
    out.file = file;
    if (!root.IsObject()) {
        p.ctx.Error(root.line(), "a controller file holds one object");
    } else {
        static const char* const kKeys[] = {"parameters", "layers", nullptr};
        CheckKeys(root, kKeys, p.ctx, "a controller");
        // Parameters go first even if the file lists them after the layers, because blends, speed
        // parameters and conditions are resolved against them.
        if (const Value* v = root.Find("parameters")) p.Params(*v);
        const Value* layers = root.Find("layers");
        if (!layers || !layers->IsArray() || layers->items().empty())
            p.ctx.Error(root.line(), "a controller needs \"layers\": [...]");
        else
            for (const Value& lv : layers->items()) p.Layer(lv);
    }
    // Messages are added after those already in the caller's list. Only the strings are moved, so
    // ctx.errors keeps its number of entries when ok() is called.
    for (auto& e : p.ctx.errors) errors.push_back(std::move(e));
    return p.ctx.ok();
}

}  // namespace tf
