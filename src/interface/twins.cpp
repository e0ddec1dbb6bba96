// Each export once more, for hosts that can call only with the standard calling convention.
#include "vexal/vexal.h"

// The twin holds no state of its own, so a host may mix both forms: the setting ends up where
// `setcolormode` puts it.
void VEXAL_STDCALL setcolormode2(unsigned char mode) {
    setcolormode(mode);
}

// The colour goes on as the same 32 bits, with no reordering of its channels here.
void VEXAL_STDCALL setbackcolor2(uint32_t color) {
    setbackcolor(color);
}

// No range is checked here; a zero or negative width reaches `setpenwidth` as it is.
void VEXAL_STDCALL setpenwidth2(int width) {
    setpenwidth(width);
}

void VEXAL_STDCALL setzoomfactor2(double factor) {
    setzoomfactor(factor);
}

void VEXAL_STDCALL resetcolors2() {
    resetcolors();
}

// Under the 32-bit Windows convention the called function clears the stack, so a host's
// declaration must match these parameters in number and size. The result is that of `renderwnd`,
// unchanged.
unsigned char VEXAL_STDCALL renderwnd2(const char* drawing, vexal_window window, int width,
                                       int height) {
    return renderwnd(drawing, window, width, height);
}

// The device context is only passed through; the twin neither keeps nor releases it.
unsigned char VEXAL_STDCALL renderdc2(const char* drawing, vexal_dc dc, int width, int height) {
    return renderdc(drawing, dc, width, height);
}

// Both strings go on as bare pointers, without a copy or a null check here.
unsigned char VEXAL_STDCALL renderbmp2(const char* drawing, const char* output, int width,
                                       int height) {
    return renderbmp(drawing, output, width, height);
}

unsigned char VEXAL_STDCALL rendergif2(const char* drawing, const char* output, int width,
                                       int height) {
    return rendergif(drawing, output, width, height);
}

unsigned char VEXAL_STDCALL renderpng2(const char* drawing, const char* output, int width,
                                       int height) {
    return renderpng(drawing, output, width, height);
}

unsigned char VEXAL_STDCALL renderjpg2(const char* drawing, const char* output, int width,
                                       int height) {
    return renderjpg(drawing, output, width, height);
}

unsigned char VEXAL_STDCALL rendertga2(const char* drawing, const char* output, int width,
                                       int height) {
    return rendertga(drawing, output, width, height);
}

unsigned char VEXAL_STDCALL rendertif2(const char* drawing, const char* output, int width,
                                       int height) {
    return rendertif(drawing, output, width, height);
}

// Takes one parameter more than `rendertif2`, so the two cannot stand in for each other in a
// host's declaration.
unsigned char VEXAL_STDCALL rendertifext2(const char* drawing, const char* output, int width,
                                          int height, int compression) {
    return rendertifext(drawing, output, width, height, compression);
}

unsigned char VEXAL_STDCALL renderemf2(const char* drawing, const char* output, int width,
                                       int height) {
    return renderemf(drawing, output, width, height);
}

// The units per inch come last, after the size, and are handed on unchecked.
unsigned char VEXAL_STDCALL renderwmf2(const char* drawing, const char* output, int width,
                                       int height, int units_per_inch) {
    return renderwmf(drawing, output, width, height, units_per_inch);
}

unsigned char VEXAL_STDCALL renderkvt2(const char* drawing, const char* output, int width,
                                       int height) {
    return renderkvt(drawing, output, width, height);
}

// The version goes on as the host's plain number; it is not turned into a `FileVersion` here.
unsigned char VEXAL_STDCALL saveasdxf2(const char* drawing, const char* output, int version) {
    return saveasdxf(drawing, output, version);
}

unsigned char VEXAL_STDCALL saveasdwg2(const char* drawing, const char* output, int version) {
    return saveasdwg(drawing, output, version);
}
