// Draws the title picture: a plane wave falls on a double slit, the two diffracted waves interfere
// below the slits, and single photons arriving one by one on a detector screen build up the fringes.
// Writes a 448 x 718 uncompressed 24-bit BMP.
//
// usage: make-title-image OUTPUT.bmp

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int width = 448;
constexpr int height = 718;
constexpr double pi = 3.14159265358979323846;

// Geometry in pixels, image rows counted from the top. The title window clips the picture's left
// 50 columns and bottom 55 rows, so the scene is centred in what stays visible. The window's labels
// and buttons lie over parts of it: "Mechanics" over rows 38 to 108 right of column 140, "Exit" over
// rows 588 to 628 and columns 63 to 183. The incoming wave starts below the banner's letters, and
// the intensity curve ends well above "Exit".
constexpr double centreX = 240;
constexpr double waveTop = 104;
constexpr double barrierTop = 164;
constexpr double barrierBottom = 170;
constexpr double slitSeparation = 64;
constexpr double slitWidth = 12;
constexpr double wavelength = 9;
constexpr double screenTop = 470;
constexpr double screenBottom = 506;
constexpr double curveBase = screenBottom + 56;
constexpr int photonCount = 1800;

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(double s, Colour c) {
    return {s * c.r, s * c.g, s * c.b};
}

class Image {
  public:
    Colour& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width + x]; }
    void add(int x, int y, Colour c) {
        if (x >= 0 && x < width && y >= 0 && y < height) at(x, y) = at(x, y) + c;
    }
    bool writeBmp(const char* path) const;

  private:
    std::vector<Colour> pixels_ = std::vector<Colour>(static_cast<std::size_t>(width) * height);
};

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

bool Image::writeBmp(const char* path) const {
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataOffset = 14 + 40;
    const std::uint32_t fileSize = dataOffset + rowBytes * height;
    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, fileSize);
    put32(out, 0);
    put32(out, dataOffset);
    put32(out, 40); // info header size
    put32(out, width);
    put32(out, height); // positive: rows stored bottom-up
    put16(out, 1);      // planes
    put16(out, 24);     // bits per pixel
    put32(out, 0);      // no compression
    put32(out, rowBytes * height);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Colour& c = pixels_[static_cast<std::size_t>(y) * width + x];
            out.push_back(channel(c.b));
            out.push_back(channel(c.g));
            out.push_back(channel(c.r));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

// Black through deep blue and cyan to white: the glow of the wave field.
Colour wavePalette(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const Colour stops[] = {
        {0, 0, 0}, {0.02, 0.04, 0.16}, {0.08, 0.22, 0.55}, {0.25, 0.7, 0.95}, {0.9, 1, 1}};
    const double scaled = v * 4;
    const int i = std::min(3, static_cast<int>(scaled));
    const double t = scaled - i;
    return (1 - t) * stops[i] + t * stops[i + 1];
}

// Huygens sources spread across both slits; each sends a cylindrical wave exp(ikr)/sqrt(r).
struct DoubleSlit {
    std::vector<double> sourceX;

    DoubleSlit() {
        const int perSlit = 9;
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < perSlit; ++i)
                sourceX.push_back(centreX + side * slitSeparation / 2 +
                                  slitWidth * ((i + 0.5) / perSlit - 0.5));
    }

    std::complex<double> field(double x, double y) const {
        const double k = 2 * pi / wavelength;
        std::complex<double> sum;
        for (double sx : sourceX) {
            const double r = std::hypot(x - sx, y - barrierBottom) + 0.5;
            sum += std::polar(1 / std::sqrt(r), k * r);
        }
        return sum / static_cast<double>(sourceX.size());
    }
};

// The incoming plane wave above the barrier: bright crests moving down, fading out upwards.
void drawIncomingWave(Image& image) {
    const double reach = barrierTop - waveTop;
    for (int y = static_cast<int>(waveTop); y < barrierTop; ++y) {
        const double fade = std::pow((y - waveTop) / reach, 0.7);
        const double crest = 0.5 + 0.5 * std::cos(2 * pi * (barrierTop - y) / wavelength);
        for (int x = 0; x < width; ++x) {
            const double side = std::exp(-std::pow((x - centreX) / 170, 4));
            image.at(x, y) = wavePalette(0.62 * fade * side * std::pow(crest, 2));
        }
    }
}

void drawBarrier(Image& image) {
    for (int y = static_cast<int>(barrierTop); y < barrierBottom; ++y)
        for (int x = 0; x < width; ++x) {
            const double offset = std::abs(std::abs(x + 0.5 - centreX) - slitSeparation / 2);
            if (offset < slitWidth / 2) {
                image.at(x, y) = wavePalette(0.55);
                continue;
            }
            const double shade = 0.16 + 0.05 * (y - barrierTop) / (barrierBottom - barrierTop);
            image.at(x, y) = {shade, shade, shade * 1.15};
        }
}

// Below the slits: brightness follows the wave's amplitude, ripples follow its phase, so the crests
// show the two circular waves and the dark rays between them are the nodal lines of interference.
void drawInterference(Image& image, const DoubleSlit& slits) {
    for (int y = static_cast<int>(barrierBottom); y < screenTop; ++y) {
        const double depth = (y - barrierBottom) / (screenTop - barrierBottom);
        for (int x = 0; x < width; ++x) {
            const std::complex<double> psi = slits.field(x + 0.5, y + 0.5);
            const double distance = std::hypot(x + 0.5 - centreX, y + 0.5 - barrierBottom) + 1;
            const double amplitude = std::min(1.0, std::abs(psi) * std::sqrt(distance));
            const double ripple = 0.35 + 0.65 * std::pow(0.5 + 0.5 * std::cos(std::arg(psi)), 2);
            const double fade = 1 - 0.4 * depth;
            image.at(x, y) = wavePalette(0.8 * std::pow(amplitude, 1.6) * ripple * fade);
        }
    }
}

// A small deterministic generator, so the picture is the same on every run.
class Lcg {
  public:
    double uniform() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

  private:
    std::uint64_t state_ = 0x2545f4914f6cdd1dull;
};

// Photons detected one at a time on the screen; their density follows |psi|^2 along the screen.
void drawPhotonHits(Image& image, const DoubleSlit& slits) {
    const double screenY = (screenTop + screenBottom) / 2;
    std::vector<double> probability(width);
    for (int x = 0; x < width; ++x)
        probability[x] = std::norm(slits.field(x + 0.5, screenY));
    const double peak = *std::max_element(probability.begin(), probability.end());

    for (int y = static_cast<int>(screenTop); y < screenBottom; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = {0.012, 0.014, 0.03};

    Lcg random;
    const Colour photon{1.0, 0.86, 0.45};
    for (int n = 0; n < photonCount;) {
        const double x = random.uniform() * width;
        if (random.uniform() * peak > probability[static_cast<int>(x)]) continue;
        const double y = screenTop + 3 + random.uniform() * (screenBottom - screenTop - 6);
        const double brightness = 0.3 + 0.35 * random.uniform();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = static_cast<int>(x) + dx;
                const int py = static_cast<int>(y) + dy;
                const double d2 = std::pow(px + 0.5 - x, 2) + std::pow(py + 0.5 - y, 2);
                image.add(px, py, brightness * std::exp(-d2 / 1.1) * photon);
            }
        ++n;
    }

    // The screen's edges, faint.
    for (int x = 0; x < width; ++x) {
        const double side = std::exp(-std::pow((x - centreX) / 190, 4));
        image.add(x, static_cast<int>(screenTop) - 1, 0.12 * side * Colour{0.5, 0.6, 0.8});
        image.add(x, static_cast<int>(screenBottom), 0.12 * side * Colour{0.5, 0.6, 0.8});
    }
}

// Under the screen, the fringe intensity as a faint glowing curve, then black.
void drawIntensityCurve(Image& image, const DoubleSlit& slits) {
    const double base = curveBase;
    const double scale = 44;
    const double screenY = (screenTop + screenBottom) / 2;
    std::vector<double> level(width);
    for (int x = 0; x < width; ++x)
        level[x] = std::norm(slits.field(x + 0.5, screenY));
    const double peak = *std::max_element(level.begin(), level.end());
    for (int x = 0; x < width; ++x) {
        const double curveY = base - scale * level[x] / peak;
        const double side = std::exp(-std::pow((x - centreX) / 190, 4));
        for (int y = static_cast<int>(screenBottom) + 1; y < base + 4; ++y) {
            const double d = y + 0.5 - curveY;
            const double line = std::exp(-d * d / 1.6);
            const double fill = y > curveY ? 0.05 * (1 - (y - curveY) / (base + 4 - curveY)) : 0;
            image.add(x, y, side * (0.5 * line + fill) * Colour{1.0, 0.8, 0.4});
        }
    }
}

// Fades the sides into the black window, so the picture has no hard edge.
void fadeEdges(Image& image) {
    const double visibleLeft = 50;
    const double band = 40;
    for (int x = 0; x < width; ++x) {
        const double left = std::clamp((x + 0.5 - visibleLeft) / band, 0.0, 1.0);
        const double right = std::clamp((width - x - 0.5) / band, 0.0, 1.0);
        const double fade = std::sqrt(left * right);
        for (int y = 0; y < height; ++y)
            image.at(x, y) = fade * image.at(x, y);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    Image image;
    const DoubleSlit slits;
    drawIncomingWave(image);
    drawBarrier(image);
    drawInterference(image, slits);
    drawPhotonHits(image, slits);
    drawIntensityCurve(image, slits);
    fadeEdges(image);
    if (!image.writeBmp(argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
