// A linked GLES3 shader program. Uniform() asks the driver by name each time, so callers look
// locations up once, when the program is built, and keep them.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace engine::render {

class GlProgram {
public:
    // Null on a compile or link error, with the driver's log in *error.
    static std::unique_ptr<GlProgram> Build(const std::string& vertexSource,
                                            const std::string& fragmentSource, std::string* error);
    ~GlProgram();

    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint Id() const { return id_; }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_;
};

}  // namespace engine::render
