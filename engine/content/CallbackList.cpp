/*
 * Reads, writes and fires the callback entries that content files name by target and method.
 * ReadPersistentCalls hands each entry to ReadCall, which resolves the target, looks the method up
 * by the target's type and checks that the argument fits it. InvokePersistent later picks the
 * argument and makes the call, and WritePersistentCalls turns entries back into the same JSON
 * shape. Reading and firing share FindMethod, whose answers are kept in the entry itself and in a
 * small list for each thread.
 */
#include "engine/content/CallbackList.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"

namespace engine::content {
namespace {

// A board's callbacks fire thousands of times in its first frame, and finding a method by
// name tests each registered method of that name against the target. Each call remembers
// its answer, and the last few answers serve the copies of one callback being read.
const MethodInfo* FindMethod(const PersistentCall& call, const Component& component) {
    // This is the type of the object itself, not Component, so two different component classes
    // with a method of the same name keep separate answers.
    const std::type_info* type = &typeid(component);
    // resolvedFor is set only together with a found method, so a match here means resolved is not
    // null. The name is compared too because the entry's method can be changed after a lookup.
    if (call.resolvedFor == type && call.resolved->name == call.method) return call.resolved;
    struct Recent {
        const std::type_info* type = nullptr;
        const MethodInfo* info = nullptr;
    };
    // Being thread_local, the list needs no lock when several threads read files at once.
    static thread_local Recent recent[8];
    static thread_local unsigned next = 0;
    const MethodInfo* info = nullptr;
    // Unused slots have a null type, which matches nothing, so their null info is not
    // dereferenced.
    for (const Recent& r : recent)
        if (r.type == type && r.info->name == call.method) info = r.info;
    if (!info) {
        info = MethodRegistry::Instance().Find(component, call.method);
        // The slots are filled in a ring: the ninth answer overwrites the first. Failures are not
        // stored, so a name that was not found goes to the registry again next time.
        if (info) recent[next++ % 8] = {type, info};
    }
    call.resolved = info;
    call.resolvedFor = info ? type : nullptr;
    return info;
}

// The wording completes the "takes ..." and "passes ..." messages of ReadConstant and ReadCall.
const char* KindName(MethodArgKind kind) {
    switch (kind) {
        case MethodArgKind::None:
            return "nothing";
        case MethodArgKind::Bool:
            return "a bool";
        case MethodArgKind::Int:
            return "an int";
        case MethodArgKind::Float:
            return "a float";
        case MethodArgKind::String:
            return "a string";
        case MethodArgKind::Object:
            return "an object";
    }
    return "?";
}

// Accepts whatever the reference leads to; ReadCall judges afterwards whether the object suits the
// method.
bool AnyObject(const Object*) {
    return true;
}

// Stores the file's argument in the form the method takes. A value of the wrong JSON type breaks
// out to the shared message at the end, while a return false inside a case means that the reader
// it called has refused the value.
bool ReadConstant(PersistentCall& call, MethodArgKind kind, const Json& j, ReadContext& ctx,
                  const std::string& ptr) {
    call.hasConstant = true;
    switch (kind) {
        case MethodArgKind::None:
            return ctx.Fail(ptr, "method '" + call.method + "' takes no argument");
        case MethodArgKind::Bool:
            if (!j.is_boolean()) break;
            call.constant = j.get<bool>();
            return true;
        case MethodArgKind::Int: {
            int value = 0;
            // A number written as 3.0 is refused for an int, whereas a float method takes both 3
            // and 3.5.
            if (!j.is_number_integer()) break;
            if (!Codec<int>::Read(value, j, ctx, ptr)) return false;
            call.constant = value;
            return true;
        }
        case MethodArgKind::Float: {
            float value = 0.0f;
            if (!j.is_number()) break;
            if (!Codec<float>::Read(value, j, ctx, ptr)) return false;
            call.constant = value;
            return true;
        }
        case MethodArgKind::String:
            if (!j.is_string()) break;
            call.constant = j.get<std::string>();
            return true;
        case MethodArgKind::Object: {
            // Null is a real constant: hasConstant stays set with an empty objectArgument, so the
            // call does not fall back to the invocation's argument.
            if (j.is_null()) return true;
            Object* target = nullptr;
            RefRequest want{true, &AnyObject, "an object"};
            if (!ctx.ResolveRef(j, want, ptr, target)) return false;
            call.objectArgument = Ref<Object>(target);
            return true;
        }
    }
    return ctx.Fail(ptr, "method '" + call.method + "' takes " + KindName(kind));
}

// Fills one entry. The name and target are stored before the method lookup because FindMethod
// reads call.method and needs the live component. An unknown key is an error, so a misspelt
// "argument" is not silently ignored.
bool ReadCall(PersistentCall& call, MethodArgKind dynamicKind, const Json& j, ReadContext& ctx,
              const std::string& ptr) {
    if (!j.is_object()) return ctx.Fail(ptr, "expected {\"target\": ..., \"method\": ...}");
    // One pass over the keys: a board reads thousands of these.
    const Json* method = nullptr;
    const Json* targetValue = nullptr;
    const Json* argument = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "target")
            targetValue = &it.value();
        else if (key == "method")
            method = &it.value();
        else if (key == "argument")
            argument = &it.value();
        else
            return ctx.Fail(PointerJoin(ptr, key), "unknown key '" + key + "' in a callback");
    }
    if (!method || !method->is_string())
        return ctx.Fail(PointerJoin(ptr, "method"), "expected a method name");
    if (!targetValue || !targetValue->is_object())
        return ctx.Fail(PointerJoin(ptr, "target"), "expected a target {\"ref\": id}");
    call.method = method->get_ref<const std::string&>();
    const Json& target = *targetValue;
    Object* object = nullptr;
    RefRequest want{true, &AnyObject, "a target"};
    if (!ctx.ResolveRef(target, want, PointerJoin(ptr, "target"), object)) return false;
    call.target = Ref<Object>(object);

    // The kind of argument the method takes; it decides below how a constant is read, or whether
    // the invocation's own argument will do.
    MethodArgKind kind = MethodArgKind::None;
    auto methodAt = [&] { return PointerJoin(ptr, "method"); };  // for messages only
    if (!target.contains("component")) {
        if (call.method != "SetActive")
            return ctx.Fail(methodAt(),
                            "a game object offers only SetActive; name a component "
                            "in the target to call '" +
                                call.method + "'");
        kind = MethodArgKind::Bool;
    } else {
        auto* component = CachedCast<Component>(object);
        const MethodInfo* info = component ? FindMethod(call, *component) : nullptr;
        if (!info)
            return ctx.Fail(methodAt(),
                            target["component"].dump() + " offers no method '" + call.method + "'");
        kind = info->argKind;
    }
    if (argument) return ReadConstant(call, kind, *argument, ctx, PointerJoin(ptr, "argument"));
    // Without a constant the kinds must be equal, with no conversion: a CallbackList<int> cannot
    // feed a method taking a float. A method taking nothing fits every list.
    if (kind != MethodArgKind::None && kind != dynamicKind)
        return ctx.Fail(methodAt(), "method '" + call.method + "' takes " + KindName(kind) +
                                        " and this callback passes " + KindName(dynamicKind) +
                                        ": give it an \"argument\"");
    return true;
}

}  // namespace

// Fires one entry. A constant from the file wins over the invocation's argument, and an object
// constant is looked at before the plain one.
void InvokePersistent(const PersistentCall& call, const MethodArg& dynamic) {
    Object* target = call.target.Get();
    if (!target) return;  // destroyed since the file was loaded
    MethodArg arg = dynamic;
    if (call.hasConstant)
        arg = call.objectArgument ? MethodArg(call.objectArgument.Get()) : call.constant;
    if (auto* object = CachedCast<GameObject>(target)) {
        // An argument that holds no bool counts as false and deactivates the object.
        object->SetActive(std::holds_alternative<bool>(arg) && std::get<bool>(arg));
        return;
    }
    auto* component = static_cast<Component*>(target);
    // The lookup made while reading is usually still in the entry, so this rarely searches; an
    // entry built or changed in code is resolved here.
    const MethodInfo* info = FindMethod(call, *component);
    if (!info) {
        Log::Error(DottedTypeName(typeid(*component)) + " offers no method '" + call.method + "'");
        return;
    }
    info->call(*component, arg);
}

// Replaces the whole list, even when some entries failed; only a value that is not an array leaves
// `out` as it was.
bool ReadPersistentCalls(std::vector<PersistentCall>& out, MethodArgKind dynamicKind, const Json& j,
                         ReadContext& ctx, const std::string& ptr) {
    if (!j.is_array()) return ctx.Fail(ptr, "expected a list of callbacks");
    std::vector<PersistentCall> calls(j.size());
    bool ok = true;
    ItemPointers at(ptr);
    // ReadCall stands before `&& ok` so that it runs for later entries too, and one load reports
    // the errors of them all.
    for (size_t i = 0; i < j.size(); ++i)
        ok = ReadCall(calls[i], dynamicKind, j[i], ctx, at.At(i)) && ok;
    out = std::move(calls);
    return ok;
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& ctx) {
    Json out = Json::array();
    for (const PersistentCall& call : calls) {
        Json entry = {{"target", ctx.WriteRef(call.target.Get())}, {"method", call.method}};
        // The key is left out when there is no constant, since its absence is what makes the
        // invocation's argument pass through on the next read.
        if (call.hasConstant) {
            if (call.objectArgument)
                entry["argument"] = ctx.WriteRef(call.objectArgument.Get());
            else if (auto* b = std::get_if<bool>(&call.constant))
                entry["argument"] = *b;
            else if (auto* i = std::get_if<int>(&call.constant))
                entry["argument"] = *i;
            else if (auto* f = std::get_if<float>(&call.constant))
                entry["argument"] = WriteFloat(*f);
            else if (auto* s = std::get_if<std::string>(&call.constant))
                entry["argument"] = *s;
            else
                entry["argument"] = nullptr;
        }
        // A constant of none of the kinds above was written as null, which ReadConstant accepts
        // for an object argument.
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace engine::content
