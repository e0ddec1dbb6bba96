/* A host in plain C, built against the installed library. */
#include <vexal/surface.h>
#include <vexal/vexal.h>

int main(int argc, char** argv) {
    static unsigned char pixels[30][40][3];
    vexal_surface surface = {pixels, 40, 30, sizeof pixels[0], VEXAL_RGB24};
    setbackcolor(VEXAL_RGB(1, 2, 3));
    if (argc != 2 || !renderdc(argv[1], vexal_surface_dc(&surface), 40, 30))
        return 1;
    return pixels[0][0][0] == 1 && pixels[0][0][2] == 3 ? 0 : 2;
}
