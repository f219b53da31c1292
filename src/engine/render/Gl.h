#pragma once
// Private to engine .cpp files: the OpenGL ES 3.0 API. Never include this from a header.
#include <GLES3/gl3.h>
