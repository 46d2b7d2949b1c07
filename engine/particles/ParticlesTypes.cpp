/*
 * Describes a particle system and the value types it is built from to the content system, so that
 * each can be written in a content file by name. RegisterParticlesContentTypes is the entry point:
 * it registers the component through RegisterParticleSystem, then links the enums and records
 * defined at namespace scope. The component's description is a list of named fields, most bound
 * straight to a member; the preset is the exception and runs code when it is set. The quoted names
 * are what content files spell, so renaming a C++ member is harmless to them while changing a
 * string is not.
 */
#include "engine/particles/ParticlesTypes.h"

#include "engine/content/PropertyFields.h"
#include "engine/content/TypeBuilder.h"
#include "engine/particles/Confetti.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

// The looks a particle system in a content file can take.
enum class ParticlePreset { None, Confetti };

namespace {

// A particle system in a file takes one of the looks made in code, then its own timing: the
// look leaves playOnAwake, looping, startDelay and stopAction alone, whatever the key order.
// The look's own fields can be written too, for a look made in the file; fields are read in
// the order written, so a preset before them is refined by them and one after them wins.
void RegisterParticleSystem() {
    // The check goes by C++ type, not by the quoted name, so calling this again returns before a
    // second description is built or added.
    if (content::Registered(typeid(ParticleSystem))) return;
    auto type = content::ComponentType<ParticleSystem>("ParticleSystem");
    // The preset is an action, not stored state: the getter has nothing to look up and reports
    // None even on a system that has just been given the confetti look.
    type.fields.push_back(content::Property<ParticleSystem, ParticlePreset>(
        "preset", [](const ParticleSystem&) { return ParticlePreset::None; },
        [](ParticleSystem& s, ParticlePreset preset) {
            // None does nothing, so it does not undo a look: a system that already took Confetti
            // keeps those values when None is set after it.
            if (preset == ParticlePreset::Confetti) ApplyConfettiLook(s);
        }));
    type.fields.push_back(content::Member("playOnAwake", &ParticleSystem::playOnAwake));
    type.fields.push_back(content::Member("looping", &ParticleSystem::looping));
    type.fields.push_back(content::Member("startDelay", &ParticleSystem::startDelay));
    type.fields.push_back(content::Member("stopAction", &ParticleSystem::stopAction));
    // The builder wraps the same description, and the fields added through it can carry a declared
    // range, such as 0 to 3600 for duration.
    content::TypeBuilder<ParticleSystem> look(type);
    look.Field("duration", &ParticleSystem::duration).Range(0, 3600);
    look.Field("startLifetime", &ParticleSystem::startLifetime);
    look.Field("startSpeed", &ParticleSystem::startSpeed);
    look.Field("startSize", &ParticleSystem::startSize);
    look.Field("startRotation", &ParticleSystem::startRotation);
    look.Field("startColor", &ParticleSystem::startColor);
    look.Field("gravityModifier", &ParticleSystem::gravityModifier);
    look.Field("simulationSpace", &ParticleSystem::simulationSpace);
    look.Field("maxParticles", &ParticleSystem::maxParticles).Range(0, 100000);
    look.Field("rateOverTime", &ParticleSystem::rateOverTime).Range(0, 100000);
    look.Field("bursts", &ParticleSystem::bursts);
    look.Field("shape", &ParticleSystem::shape);
    look.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    look.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    look.Field("angularVelocity", &ParticleSystem::angularVelocity);
    // This is the component's own member; the variable of the same name is the builder.
    look.Field("look", &ParticleSystem::look);
    look.Field("aspect", &ParticleSystem::aspect);
    // Has to stay last: the description is moved from here, so a field added after this line would
    // not reach the registry.
    content::TypeRegistry::Instance().Add(std::move(type));
}

}  // namespace

using StopActionEnum = ParticleSystem::StopAction;
// Each entry pairs a constant with its spelling in files. A new preset needs an entry here as well
// as a branch in the setter above, or choosing it changes nothing.
ENGINE_ENUM(ParticlePreset, "ParticlePreset", {ParticlePreset::None, "None"},
            {ParticlePreset::Confetti, "Confetti"});
ENGINE_ENUM(SimulationSpace, "SimulationSpace", {SimulationSpace::Local, "Local"},
            {SimulationSpace::World, "World"});
ENGINE_ENUM(ParticleLook, "ParticleLook", {ParticleLook::SoftSpot, "SoftSpot"},
            {ParticleLook::Rectangle, "Rectangle"}, {ParticleLook::Star, "Star"});
ENGINE_ENUM(EmitterShape, "EmitterShape", {EmitterShape::Sphere, "Sphere"},
            {EmitterShape::Cone, "Cone"}, {EmitterShape::Box, "Box"});
ENGINE_RECORD(MinMax, "MinMax") {
    type.Field("min", &MinMax::min);
    type.Field("max", &MinMax::max);
}
ENGINE_RECORD(ColorPick, "ColorPick") {
    type.Field("colors", &ColorPick::colors);
    type.Field("blend", &ColorPick::blend);
}
using GradientKey = Gradient::Key;
// The alias gives the nested Key a name of its own, apart from SizeCurve's Key, and the link list
// below uses the same alias.
ENGINE_RECORD(GradientKey, "GradientKey") {
    type.Field("time", &GradientKey::time);
    type.Field("color", &GradientKey::color);
}
ENGINE_RECORD(Gradient, "Gradient") {
    type.Field("keys", &Gradient::keys);
}
using SizeKey = SizeCurve::Key;
ENGINE_RECORD(SizeKey, "SizeKey") {
    type.Field("time", &SizeKey::time);
    type.Field("value", &SizeKey::value);
}
ENGINE_RECORD(SizeCurve, "SizeCurve") {
    type.Field("keys", &SizeCurve::keys);
}
ENGINE_RECORD(Burst, "Burst") {
    type.Field("time", &Burst::time);
    // The same bounds as maxParticles and rateOverTime.
    type.Field("count", &Burst::count).Range(0, 100000);
}
ENGINE_RECORD(ShapeSettings, "ShapeSettings") {
    type.Field("shape", &ShapeSettings::shape);
    type.Field("radius", &ShapeSettings::radius);
    type.Field("angle", &ShapeSettings::angle);
    type.Field("boxSize", &ShapeSettings::boxSize);
}
// StopAction is nested in ParticleSystem, so the macro takes the alias while files see the plain
// name StopAction.
ENGINE_ENUM(StopActionEnum, "StopAction", {ParticleSystem::StopAction::None, "None"},
            {ParticleSystem::StopAction::Disable, "Disable"},
            {ParticleSystem::StopAction::Destroy, "Destroy"});

// Each ENGINE_ENUM and ENGINE_RECORD above has its matching line here, under the same C++ name or
// alias; a new one needs its line too.
void RegisterParticlesContentTypes() {
    RegisterParticleSystem();
    ENGINE_LINK_CONTENT_TYPE(ParticlePreset);
    ENGINE_LINK_CONTENT_TYPE(StopActionEnum);
    ENGINE_LINK_CONTENT_TYPE(SimulationSpace);
    ENGINE_LINK_CONTENT_TYPE(ParticleLook);
    ENGINE_LINK_CONTENT_TYPE(EmitterShape);
    ENGINE_LINK_CONTENT_TYPE(MinMax);
    ENGINE_LINK_CONTENT_TYPE(ColorPick);
    ENGINE_LINK_CONTENT_TYPE(GradientKey);
    ENGINE_LINK_CONTENT_TYPE(Gradient);
    ENGINE_LINK_CONTENT_TYPE(SizeKey);
    ENGINE_LINK_CONTENT_TYPE(SizeCurve);
    ENGINE_LINK_CONTENT_TYPE(Burst);
    ENGINE_LINK_CONTENT_TYPE(ShapeSettings);
}

}  // namespace engine
