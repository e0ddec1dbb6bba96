/* Vexal renders DWG and DXF drawings to pictures, and saves them in other versions.
 *
 * One call does one job, on the calling thread, and answers 1 for success or 0 for failure. The
 * library's state belongs to the process, so calls take turns: a call from any thread waits until
 * the one that is running has ended, and a setting never changes in the middle of a call. A call
 * made from inside a running one answers 0 at once and changes nothing (a setter then does
 * nothing). Only the host's own code can make such a call: on Windows, a window procedure to which
 * renderwnd's painting, or the message box of a fatal error, sends a message on the same thread.
 *
 * Every render call but renderwmf takes a drawing whose name ends in "dwg" or "dxf", in any letter
 * case (those into pixels also take an enhanced metafile, see below), and refuses any other name.
 * renderwmf, saveasdxf and saveasdwg take a drawing under any name, and tell DWG from DXF by its
 * first bytes. No call writes over the drawing that it reads, by whatever name the output reaches
 * it: "./plan.dwg", a symbolic or a hard link, or another letter case where the disk ignores case,
 * nor through a name that another program points at the drawing while the call runs. Such a call
 * answers 0 and leaves the drawing as it was. A call that fails leaves a file that stood at its
 * output as it was.
 *
 * A picture shows the drawing's extents, fitted and centred. Where they measure less than 0.0001 or
 * more than 1e10 units in width or in height, the call fails: so an empty drawing fails, and one
 * that is a single horizontal line, and also a small drawing with one stray entity 2e10 units
 * away. Widths and heights are 1 to 32000 pixels. On Windows, paths are in the ANSI code page.
 *
 * Every function has a twin whose name ends in 2. The twin does the same, but on 32-bit Windows it
 * has the standard calling convention (__stdcall) in place of the C one.
 */
#ifndef VEXAL_H
#define VEXAL_H

#include <stdint.h>

#ifdef _WIN32
#define VEXAL_API /* the DLL names its exports in a definition file */
#define VEXAL_STDCALL __stdcall
#else
#define VEXAL_API __attribute__((visibility("default")))
#define VEXAL_STDCALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* An HDC and an HWND on Windows. Elsewhere they are made with <vexal/surface.h>. */
typedef void* vexal_dc;
typedef void* vexal_window;

/* A colour as setbackcolor takes it: 0x00BBGGRR, like a COLORREF. */
#define VEXAL_RGB(red, green, blue)                                                                \
    ((uint32_t)(red) | (uint32_t)(green) << 8 | (uint32_t)(blue) << 16)

/* ---- Settings. They hold for all later render calls. ---- */

/* Not 0 (the default): the drawing's colours on the background colour. 0: black on white. */
VEXAL_API void setcolormode(unsigned char mode);

/* The background in colour mode; black by default. On any other, colour 7 is drawn black. */
VEXAL_API void setbackcolor(uint32_t color);

/* The width of all lines, in pixels (for renderwmf, in logical units). Up to 1, and by default,
 * they are as thin as can be. */
VEXAL_API void setpenwidth(int width);

/* The picture shows the extents divided by this factor. The default, 0.95, leaves a margin; 2 shows
 * the middle at twice the size; a negative factor turns the picture by 180 degrees as well. With 0,
 * NaN or infinity the render calls fail, but for renderwmf, which takes no zoom factor. */
VEXAL_API void setzoomfactor(double factor);

/* Restores the default colour mode, background and pen width, but not the zoom factor. */
VEXAL_API void resetcolors(void);

/* ---- Pixels. In place of a drawing these also take an enhanced metafile (a name ending in
 * "emf"), which is stretched over a black picture. A failure to render leaves the output alone.
 * ---- */

/* Paints the picture into the top left corner of a window. On Windows, call it on WM_PAINT. */
VEXAL_API unsigned char renderwnd(const char* drawing, vexal_window window, int width, int height);

/* Copies the picture to (0, 0) of a device context. */
VEXAL_API unsigned char renderdc(const char* drawing, vexal_dc dc, int width, int height);

/* Writes a BMP file of 24 bits a pixel. */
VEXAL_API unsigned char renderbmp(const char* drawing, const char* output, int width, int height);

/* Writes a GIF file of up to 256 colours. Needs libgd. */
VEXAL_API unsigned char rendergif(const char* drawing, const char* output, int width, int height);

/* Write a PNG, JPEG, TARGA or TIFF file of 24 bits a pixel. They need FreeImage. */
VEXAL_API unsigned char renderpng(const char* drawing, const char* output, int width, int height);
VEXAL_API unsigned char renderjpg(const char* drawing, const char* output, int width, int height);
VEXAL_API unsigned char rendertga(const char* drawing, const char* output, int width, int height);
VEXAL_API unsigned char rendertif(const char* drawing, const char* output, int width, int height);

/* As rendertif, with compression 0 (none), 1 (LZW) or 2 (PackBits); any other is the default. */
VEXAL_API unsigned char rendertifext(const char* drawing, const char* output, int width, int height,
                                     int compression);

/* ---- Vectors. ---- */

/* Writes an enhanced metafile whose units are pixels. When the drawing gives no picture and no file
 * stood at the output, an empty picture is left there. A size, a zoom factor or a drawing's name
 * that the call refuses leaves nothing. */
VEXAL_API unsigned char renderemf(const char* drawing, const char* output, int width, int height);

/* Writes a placeable Windows metafile. Width and height are in tenths of a millimetre, and one of
 * them is narrowed to the drawing's proportions. Neither may come to more than 32767 logical
 * units. The zoom factor is always 0.95. */
VEXAL_API unsigned char renderwmf(const char* drawing, const char* output, int width, int height,
                                  int units_per_inch);

/* Writes plotter text, one command a line, each ended by CR LF, y growing upwards:
 *     S,scale   drawing units to a pixel, first in the file
 *     C,n       colour number n from here on
 *     M,x,y     move the pen
 *     L,x,y     draw a line
 *     P,x,y     a vertex of a filled polygon, which a move to its first vertex begins
 * When the drawing gives no picture and no file stood at the output, an empty file is left there.
 * A size, a zoom factor or a drawing's name that the call refuses leaves nothing. */
VEXAL_API unsigned char renderkvt(const char* drawing, const char* output, int width, int height);

/* ---- Saving. The settings play no part. ----
 *
 *     version   1       2       3, 10   4, 11, 12   5, 13   6, 14   7
 *     writes    AC1003  AC1004  AC1006  AC1009      AC1012  AC1014  AC1015
 *
 * 0 and below write AC1009; all other numbers write AC1015. A save that would keep none of the
 * drawing's entities, such as one all in paper space saved as AC1006, answers 0 and writes
 * nothing. */
VEXAL_API unsigned char saveasdxf(const char* drawing, const char* output, int version);
VEXAL_API unsigned char saveasdwg(const char* drawing, const char* output, int version);

/* ---- The twins. ---- */

VEXAL_API void VEXAL_STDCALL setcolormode2(unsigned char mode);
VEXAL_API void VEXAL_STDCALL setbackcolor2(uint32_t color);
VEXAL_API void VEXAL_STDCALL setpenwidth2(int width);
VEXAL_API void VEXAL_STDCALL setzoomfactor2(double factor);
VEXAL_API void VEXAL_STDCALL resetcolors2(void);
VEXAL_API unsigned char VEXAL_STDCALL renderwnd2(const char*, vexal_window, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderdc2(const char*, vexal_dc, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderbmp2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL rendergif2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderpng2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderjpg2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL rendertga2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL rendertif2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL rendertifext2(const char*, const char*, int, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderemf2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderwmf2(const char*, const char*, int, int, int);
VEXAL_API unsigned char VEXAL_STDCALL renderkvt2(const char*, const char*, int, int);
VEXAL_API unsigned char VEXAL_STDCALL saveasdxf2(const char*, const char*, int);
VEXAL_API unsigned char VEXAL_STDCALL saveasdwg2(const char*, const char*, int);

#ifdef __cplusplus
}
#endif

#endif
