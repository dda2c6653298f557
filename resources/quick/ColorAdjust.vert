#version 440
// Vertex stage of the canvas colour adjustment: passes the texture
// coordinate through.  The uniform block must match ColorAdjust.frag.

layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 0) out vec2 qt_TexCoord0;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float brightness;
    float contrast;
    float saturation;
    float temperature;
    float tint;
    float keyEnabled;
    float similarity;
    float smoothness;
    float spill;
    vec4 keyColor;
};

void main() {
    qt_TexCoord0 = qt_MultiTexCoord0;
    gl_Position = qt_Matrix * qt_Vertex;
}
