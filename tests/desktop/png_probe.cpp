// Prints the colour of PNG pixels as #rrggbb, one line per "x,y" argument.
#include <cairo.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: desktop-png-probe FILE.png X,Y...\n");
        return 2;
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot read as PNG\n", argv[1]);
        return 1;
    }
    // Painting onto an RGB24 surface gives one known pixel layout whatever format the PNG had. The
    // new surface starts black, so transparent parts come out blended with black.
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(image),
                                                      cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(rgb);
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        int x = -1, y = -1;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= cairo_image_surface_get_width(rgb) ||
            y >= cairo_image_surface_get_height(rgb)) {
            std::fprintf(stderr, "%s: not a point in the picture\n", argv[i]);
            // A bad point does not stop the remaining ones; it is remembered in the exit status.
            status = 1;
            continue;
        }
        // Rows lie stride bytes apart, which can be more than four times the width.
        auto* row = cairo_image_surface_get_data(rgb) + y * cairo_image_surface_get_stride(rgb);
        // The top byte of an RGB24 word is unused and may hold anything: 0xff102030 must print as
        // #102030.
        unsigned pixel = reinterpret_cast<const unsigned*>(row)[x] & 0xffffffu;
        std::printf("#%06x\n", pixel);
    }
    cairo_surface_destroy(rgb);
    cairo_surface_destroy(image);
    return status;
}
