#version 440
// Fragment stage of the canvas colour adjustment and chroma key.
//
// The arithmetic follows the export's filters for the same clip fields, so
// that the preview shows what the exported file will show: brightness,
// contrast and saturation as the equaliser applies them to luma and chroma,
// temperature and tint as small opposite shifts of the red/blue and green
// channels, and a chroma key on the distance in the chroma plane with a soft
// edge and spill suppression.  Amounts arrive in -1..1 (effects 0..1).

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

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

layout(binding = 1) uniform sampler2D source;

vec3 to_yuv(vec3 rgb) {
    float y = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    return vec3(y, (rgb.b - y) / 1.8556, (rgb.r - y) / 1.5748);
}

vec3 to_rgb(vec3 yuv) {
    float r = yuv.x + 1.5748 * yuv.z;
    float b = yuv.x + 1.8556 * yuv.y;
    float g = (yuv.x - 0.2126 * r - 0.0722 * b) / 0.7152;
    return vec3(r, g, b);
}

void main() {
    vec4 texel = texture(source, qt_TexCoord0);
    float alpha = texel.a;
    vec3 rgb = alpha > 0.0 ? texel.rgb / alpha : vec3(0.0);

    vec3 yuv = to_yuv(rgb);
    yuv.x = (yuv.x - 0.5) * (1.0 + contrast) + 0.5 + brightness * 0.5;
    yuv.yz *= max(0.0, 1.0 + saturation);
    rgb = to_rgb(yuv);
    rgb.r += temperature * 0.1;
    rgb.b -= temperature * 0.1;
    rgb.g += tint * 0.1;
    rgb = clamp(rgb, 0.0, 1.0);

    if (keyEnabled > 0.5) {
        vec2 key_chroma = to_yuv(keyColor.rgb).yz;
        vec2 chroma = to_yuv(rgb).yz;
        float distance_to_key = distance(chroma, key_chroma);
        float edge = max(0.0001, smoothness);
        float keep = smoothstep(similarity * 0.5, similarity * 0.5 + edge, distance_to_key);
        alpha *= keep;
        if (spill > 0.0) {
            float luma = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
            rgb = mix(rgb, vec3(luma), spill * (1.0 - keep));
        }
    }

    fragColor = vec4(rgb * alpha, alpha) * qt_Opacity;
}
