#ifdef DRESSUP_HAVE_LIBJPEG
#include "engine/render/sdl/jpeg_header.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace engine {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void quiet(j_common_ptr) {}

// Nothing with a destructor lives on this frame: longjmp may leave it.
int readHeader(jpeg_decompress_struct& cinfo, ErrorManager& errors, std::FILE* file)
{
    if (setjmp(errors.jump)) return -1;
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    // Tables only (no scan) is not an error here: the frame, when there is one, has been read.
    return jpeg_read_header(&cinfo, FALSE);
}

}  // namespace

bool looksLikeJpeg(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char magic[3] = {};
    const bool jpeg = std::fread(magic, 1, 3, f) == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF;
    std::fclose(f);
    return jpeg;
}

bool readJpegHeader(const std::string& path, PictureSize& size, std::string& problem)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        problem.clear();
        return false;
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = quiet;
    const int result = readHeader(cinfo, errors, file);
    // A frame header with no scan after it still has its size (the decode then fails).
    const bool frameOnly = result < 0 && errors.base.msg_code == JERR_SOF_NO_SOS;
    size = {cinfo.image_width, cinfo.image_height, PictureFormat::Jpeg};
    const bool sized = (result >= 0 || frameOnly) && size.width > 0 && size.height > 0;
    if (sized) problem.clear();
    else if (result < 0) problem = std::string("libjpeg: ") + errors.message;
    else problem = "JPEG without a frame header";
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return sized;
}

}  // namespace engine
#endif
