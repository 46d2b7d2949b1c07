// TemplatePreload: a level's data file and its template read on a worker thread into a fork
// of the asset database, and taken into the database on the main thread once they are read,
// so that neither the win nor the next level's start waits for the files.
//
// The worker touches only its fork. TakeIn waits for it when it is not done yet, adopts what
// it read and logs why the level did not load, once; a database that meanwhile read one
// of the same files keeps its own, and the level start reads the template as it would have
// without a preload. A browser build without threads reads it in the frame that takes it in.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Error.h"

namespace Managers {

class TemplatePreload {
public:
    // Starts reading the level data at `path`, then its template, on a fork of `assets`,
    // which must outlive the preload.
    TemplatePreload(engine::content::AssetDatabase& assets, std::string path);
    // Waits for the worker, which touches nothing but its fork.
    ~TemplatePreload() = default;
    TemplatePreload(const TemplatePreload&) = delete;
    TemplatePreload& operator=(const TemplatePreload&) = delete;

    // Whether TakeIn would return without waiting for the file.
    bool Ready() const;
    // Adopts what the worker read, waiting for it if need be; only the first call does.
    void TakeIn();

private:
    struct Read {
        std::unique_ptr<engine::content::AssetDatabase> fork;
        bool loaded = false;
        std::vector<engine::content::Error> errors;
    };

    engine::content::AssetDatabase& assets_;
    std::string path_;
    std::future<Read> reading_;
};

}  // namespace Managers
