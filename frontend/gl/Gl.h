#pragma once
// Core-profile GL 3.3 entry points, linked through the vendor-neutral
// dispatcher so they work on both SDL's GLX context and the EGL one.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
