#pragma once
// The one place the desktop backend includes OpenGL: ES 3.0 entry points (Mesa and drivers with
// EGL provide them; desktop GL 3.3 core exposes the same subset).

#include <GLES3/gl3.h>
