// Draws the application icon (an entangled photon pair leaving a source, with crossed polarization arrows)
// and writes it as RGBA PNG files, one per size: <outdir>/quantum-demos-<size>.png.
// Shapes are signed distance fields in unit coordinates, so every size is drawn from the same description
// with one pixel of anti-aliasing at its edges.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Vec {
    double x, y;
};
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double length(Vec a) {
    return std::sqrt(dot(a, a));
}
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

struct Colour {
    double r, g, b;
};
Colour operator*(Colour c, double s) {
    return {c.r * s, c.g * s, c.b * s};
}
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

double roundedBox(Vec p, Vec centre, double half, double radius) {
    Vec q{std::fabs(p.x - centre.x) - half + radius, std::fabs(p.y - centre.y) - half + radius};
    Vec outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

double segment(Vec p, Vec a, Vec b) {
    Vec pa = p - a, ba = b - a;
    double h = clamp01(dot(pa, ba) / dot(ba, ba));
    return length(pa - ba * h);
}

double triangle(Vec p, Vec a, Vec b, Vec c) {
    double d = std::min({segment(p, a, b), segment(p, b, c), segment(p, c, a)});
    double s1 = cross(b - a, p - a), s2 = cross(c - b, p - b), s3 = cross(a - c, p - c);
    bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

// Distance to a double-headed arrow through `centre` along the unit direction `dir`.
double doubleArrow(Vec p, Vec centre, Vec dir, double halfLength, double shaft, double head) {
    Vec side{-dir.y, dir.x};
    Vec tipA = centre + dir * halfLength, tipB = centre - dir * halfLength;
    Vec baseA = centre + dir * (halfLength - head * 1.6), baseB = centre - dir * (halfLength - head * 1.6);
    double d = segment(p, baseA, baseB) - shaft;
    d = std::min(d, triangle(p, tipA, baseA + side * head, baseA - side * head));
    d = std::min(d, triangle(p, tipB, baseB + side * head, baseB - side * head));
    return d;
}

class Canvas {
  public:
    explicit Canvas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size * 4, 0.0) {}

    int size() const { return size_; }
    double pixel() const { return 1.0 / size_; }

    // Composites over the canvas what `shade(p, alpha)` returns for each pixel centre p, with its alpha.
    template <typename Shade> void paint(Shade shade) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Vec p{(x + 0.5) / size_, (y + 0.5) / size_};
                double alpha = 0;
                Colour c = shade(p, alpha);
                alpha = clamp01(alpha);
                if (alpha <= 0) continue;
                double* px = &pixels_[(static_cast<size_t>(y) * size_ + x) * 4];
                double outA = alpha + px[3] * (1 - alpha);
                const double src[3] = {c.r, c.g, c.b};
                for (int k = 0; k < 3; ++k)
                    px[k] = (src[k] * alpha + px[k] * px[3] * (1 - alpha)) / outA;
                px[3] = outA;
            }
    }

    std::vector<unsigned char> rgba() const {
        std::vector<unsigned char> out(pixels_.size());
        for (size_t i = 0; i < pixels_.size(); ++i)
            out[i] = static_cast<unsigned char>(std::lround(clamp01(pixels_[i]) * 255.0));
        return out;
    }

  private:
    int size_;
    std::vector<double> pixels_;
};

// Coverage of a shape with signed distance `d` over one pixel.
double cover(double d, double pixel) {
    return clamp01(0.5 - d / pixel);
}

void drawIcon(Canvas& canvas) {
    const double px = canvas.pixel();
    // Strokes never get thinner than about a pixel, so the small sizes keep their shapes.
    auto stroke = [px](double w) { return std::max(w, 0.6 * px); };

    const Colour navyTop{0.10, 0.16, 0.34}, navyBottom{0.03, 0.05, 0.14};
    canvas.paint([&](Vec p, double& a) {
        a = cover(roundedBox(p, {0.5, 0.5}, 0.47, 0.17), px);
        return mix(navyTop, navyBottom, p.y);
    });
    canvas.paint([&](Vec p, double& a) {
        double d = std::fabs(roundedBox(p, {0.5, 0.5}, 0.47, 0.17) + stroke(0.012)) - stroke(0.008);
        a = 0.55 * cover(d, px);
        return Colour{0.35, 0.50, 0.85};
    });

    // The beam line the pair travels along.
    const double beamY = 0.5;
    canvas.paint([&](Vec p, double& a) {
        a = 0.45 * cover(segment(p, {0.12, beamY}, {0.88, beamY}) - stroke(0.006), px);
        return Colour{0.55, 0.65, 0.90};
    });

    // Two intertwined waves between the photons: the correlation that joins them.
    const Vec left{0.23, beamY}, right{0.77, beamY};
    for (int strand = 0; strand < 2; ++strand) {
        const double phase = strand * M_PI;
        const Colour colour = strand == 0 ? Colour{0.30, 0.85, 1.00} : Colour{1.00, 0.40, 0.85};
        canvas.paint([&](Vec p, double& a) {
            if (p.x < left.x || p.x > right.x) return colour;
            double t = (p.x - left.x) / (right.x - left.x);
            double amplitude = 0.16 * std::sin(M_PI * t);
            double k = 2.0 * 2 * M_PI / (right.x - left.x);
            double f = amplitude * std::sin(k * (p.x - left.x) + phase);
            double slope = amplitude * k * std::cos(k * (p.x - left.x) + phase);
            double d = std::fabs(p.y - beamY - f) / std::sqrt(1 + slope * slope);
            a = 0.9 * cover(d - stroke(0.014), px);
            return colour;
        });
    }

    // The source: a glowing point at the centre.
    canvas.paint([&](Vec p, double& a) {
        double r = length(p - Vec{0.5, beamY});
        a = std::exp(-r * r / (2 * 0.045 * 0.045));
        return Colour{1.00, 0.85, 0.35};
    });
    canvas.paint([&](Vec p, double& a) {
        a = cover(length(p - Vec{0.5, beamY}) - std::max(0.035, 1.5 * px), px);
        return Colour{1.00, 0.97, 0.80};
    });

    // The photons: shaded spheres, each crossed by its polarization arrow; the two are orthogonal.
    const double radius = 0.125;
    const Colour photon{0.95, 0.45, 0.15};
    for (Vec centre : {left, right}) {
        canvas.paint([&](Vec p, double& a) {
            Vec q = (p - centre) * (1.0 / radius);
            double r2 = std::min(dot(q, q), 1.0);
            double z = std::sqrt(1 - r2);
            const double lx = -0.45, ly = -0.55, lz = 0.70;
            double lambert = std::max(0.0, q.x * lx + q.y * ly + z * lz);
            double highlight = std::pow(std::max(0.0, 2 * z * lambert - lz), 24);
            Colour c = mix(photon * 0.30, photon, lambert);
            c = mix(c, Colour{1, 1, 1}, clamp01(highlight));
            a = cover(length(p - centre) - radius, px);
            return c;
        });
    }
    const double diagonal = std::sqrt(0.5);
    const struct {
        Vec centre, dir;
    } arrows[] = {{left, {diagonal, -diagonal}}, {right, {diagonal, diagonal}}};
    for (const auto& arrow : arrows) {
        canvas.paint([&](Vec p, double& a) {
            double d = doubleArrow(p, arrow.centre, arrow.dir, 0.2, stroke(0.016), std::max(0.05, 2 * px));
            a = cover(d, px);
            return Colour{1.0, 1.0, 1.0};
        });
    }
}

uint32_t crcOf(const std::string& type, const std::vector<unsigned char>& data) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
    // zlib takes a null buffer as a request for the initial value, so an empty chunk adds nothing.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    return static_cast<uint32_t>(crc);
}

void putBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void putChunk(std::string& out, const std::string& type, const std::vector<unsigned char>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    out += type;
    out.append(data.begin(), data.end());
    putBigEndian(out, crcOf(type, data));
}

bool writePng(const std::string& path, int size, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[3 - i] = static_cast<unsigned char>((size >> (8 * i)) & 0xff);
        header[7 - i] = header[3 - i];
    }
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA

    // Every row starts with filter type 0 (none).
    std::vector<unsigned char> raw;
    const size_t stride = static_cast<size_t>(size) * 4;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride);
    }
    uLongf packedSize = compressBound(raw.size());
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string file = "\x89PNG\r\n\x1a\n";
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    for (int size : {32, 48, 64, 128, 256}) {
        Canvas canvas(size);
        drawIcon(canvas);
        std::string path = std::string(argv[1]) + "/quantum-demos-" + std::to_string(size) + ".png";
        if (!writePng(path, size, canvas.rgba())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
