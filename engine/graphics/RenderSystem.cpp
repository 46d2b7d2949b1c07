/*
 * Keeps lists of the enabled mesh renderers and lights and the ordered passes, and draws a frame
 * from them. Components add and remove themselves, and Render walks the lists between BeginFrame
 * and EndFrame. The lists hold plain pointers and own nothing, so whatever is listed must be
 * removed before it is destroyed.
 */
#include "engine/graphics/RenderSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {
namespace {

// A repeated add keeps the item's first position, which matters for lights because the earliest
// active one lights the frame.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// The mesh library is built on the filter, not on the renderer passed in, so renderer_ has to be
// initialized first; that follows from the declaration order in the class.
RenderSystem::RenderSystem(Runtime& runtime, std::unique_ptr<render::Renderer> renderer)
    : runtime_(runtime),
      renderer_(std::make_unique<render::StillFrameFilter>(std::move(renderer))),
      meshes_(std::make_unique<MeshLibrary>(*renderer_)) {
    AdoptExisting();
}

RenderSystem::~RenderSystem() {
    // The library refers to the renderer, so it goes while the renderer is still alive.
    meshes_.reset();
}

// Components enabled before the system was added never found it; pick them up now.
void RenderSystem::AdoptExisting() {
    for (MeshRenderer* r : runtime_.scenes().FindObjectsOfType<MeshRenderer>())
        if (r->isActiveAndEnabled()) Add(r);
    for (Light* l : runtime_.scenes().FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) Add(l);
}

void RenderSystem::AddPass(RenderPass* pass, int order) {
    // Removing first means that adding a pass again moves it instead of drawing it twice.
    RemovePass(pass);
    // Inserts before the first pass with a greater order, so equal orders draw in the order they
    // were added. With passes at 100 and 200, a new one at 100 lands between them.
    auto at = std::find_if(passes_.begin(), passes_.end(),
                           [order](const Pass& p) { return p.order > order; });
    passes_.insert(at, Pass{pass, order});
}

void RenderSystem::RemovePass(RenderPass* pass) {
    std::erase_if(passes_, [pass](const Pass& p) { return p.pass == pass; });
}

void RenderSystem::Add(MeshRenderer* meshRenderer) {
    AddOnce(renderers_, meshRenderer);
}
void RenderSystem::Remove(MeshRenderer* meshRenderer) {
    Erase(renderers_, meshRenderer);
}
void RenderSystem::Add(Light* light) {
    AddOnce(lights_, light);
}
void RenderSystem::Remove(Light* light) {
    Erase(lights_, light);
}

void RenderSystem::SyncSize() {
    const Input& input = runtime_.input();
    int width = input.ScreenWidth(), height = input.ScreenHeight();
    // A zero size is ignored and the renderer keeps its last one.
    if (width > 0 && height > 0 && (width != renderer_->Width() || height != renderer_->Height()))
        renderer_->Resize(width, height);
}

// Without a camera or an active light, the defaults of FrameSettings stand for that part.
render::FrameSettings RenderSystem::MakeFrame(const Camera* camera) const {
    render::FrameSettings frame;
    if (camera) {
        frame.camera.view = camera->ViewMatrix();
        frame.camera.projection = camera->ProjectionMatrix();
        frame.clearColor = camera->backgroundColor;
    }
    for (const Light* light : lights_) {
        if (light->isActiveAndEnabled()) {
            frame.light = light->ToRender();
            break;
        }
    }
    return frame;
}

void RenderSystem::Render() {
    SyncSize();
    const Camera* camera = Camera::main(runtime_);
    // The frame begins even without a camera, since the passes and the overlay still draw into it.
    renderer_->BeginFrame(MakeFrame(camera));
    if (camera) {
        for (MeshRenderer* r : renderers_)
            if (r->isActiveAndEnabled()) r->Submit(*renderer_, *meshes_, scratch_);
    }
    for (const Pass& p : passes_)
        p.pass->Draw(*renderer_);
    overlay_.Flush(*renderer_);
    renderer_->EndFrame();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    return render::WritePng(path, renderer_->ReadPixels());
}

}  // namespace engine
