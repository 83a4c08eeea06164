#pragma once

// Mesa and glvnd export the OpenGL 3.3 core entry points directly, so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
