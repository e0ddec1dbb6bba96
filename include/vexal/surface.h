/* Pixels of the host's own as the device context of renderdc or the window of renderwnd.
 *
 * For the portable library only: on Windows those calls take a real HDC and a real HWND.
 *
 *     static unsigned char pixels[600][800][4];
 *     vexal_surface surface = {pixels, 800, 600, sizeof pixels[0], VEXAL_RGBA32};
 *     renderdc("plan.dwg", vexal_surface_dc(&surface), 800, 600);
 */
#ifndef VEXAL_SURFACE_H
#define VEXAL_SURFACE_H

#include "vexal.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The bytes of a pixel, in the order of memory. Alpha is written as 255. */
enum vexal_pixel_format { VEXAL_BGR24 = 1, VEXAL_RGB24, VEXAL_BGRA32, VEXAL_RGBA32 };

/* The host owns the surface and its pixels; the library keeps neither beyond a call. */
typedef struct vexal_surface {
    void* pixels; /* the top left one */
    int width, height;
    ptrdiff_t stride; /* bytes from one row to the one below it; negative for a bottom-up picture */
    int format;       /* a vexal_pixel_format */
} vexal_surface;

/* The surface as a device context or as a window, for as long as it lives; null when its fields
 * describe no picture. What a render call does not cover stays as it was. These two look at the
 * surface alone, so they take no turn: they may be called at any time, from any thread. */
VEXAL_API vexal_dc vexal_surface_dc(vexal_surface* surface);
VEXAL_API vexal_window vexal_surface_window(vexal_surface* surface);

#ifdef __cplusplus
}
#endif

#endif
