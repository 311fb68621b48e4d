// Writes the program's sounds as small WAV files (16-bit PCM, mono, 22050 Hz), made here from
// tones, so that they belong to the project:   make_sounds <folder>
// Into the folder go the click "PwSound1.wav", the notification "notify.wav" and the alarm
// sounds in "Alarm Sounds". The build runs it; the program copies the files into a program
// folder that lacks them.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;  // -1 to 1

// A tone of `frequency` Hz for `seconds`, with `overtone` (a multiple of the frequency) at a
// third of its strength, dying away by `decay` per second (0: steady), soft at both ends.
void AddTone(Samples& out, double start, double seconds, double frequency, double decay,
             double strength, double overtone = 0) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0);
    }
    const double edge = 0.004 * kRate;  // 4 ms fade in and out: no click at either end
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double value = std::sin(2 * kPi * frequency * t);
        if (overtone > 0) {
            value += std::sin(2 * kPi * frequency * overtone * t) / 3;
        }
        double envelope = std::exp(-decay * t);
        const double fromEnd = static_cast<double>(count - i);
        envelope *= std::min({1.0, static_cast<double>(i) / edge, fromEnd / edge});
        out[first + i] += strength * envelope * value;
    }
}

// A square wave (a buzzer), softened by its first three odd harmonics only.
void AddBuzz(Samples& out, double start, double seconds, double frequency, double strength) {
    for (int k : {1, 3, 5}) {
        AddTone(out, start, seconds, frequency * k, 0, strength / k);
    }
}

void Put16(std::string& bytes, uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
}

void Put32(std::string& bytes, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((v >> shift) & 0xFF);
    }
}

bool WriteWav(const std::string& path, const Samples& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes += "RIFF";
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVE";
    bytes += "fmt ";
    Put32(bytes, 16);         // the format chunk's size
    Put16(bytes, 1);          // PCM
    Put16(bytes, 1);          // mono
    Put32(bytes, kRate);      // samples a second
    Put32(bytes, kRate * 2);  // bytes a second
    Put16(bytes, 2);          // bytes a sample
    Put16(bytes, 16);         // bits a sample
    bytes += "data";
    Put32(bytes, dataBytes);
    for (double s : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, s));
        Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32000))));
    }
    const std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "make_sounds: cannot write %s: %s\n", temporary.c_str(),
                     std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) {
        return true;
    }
    std::fprintf(stderr, "make_sounds: cannot make %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string alarms = folder + "/Alarm Sounds";
    if (!MakeFolder(folder) || !MakeFolder(alarms)) {
        return 1;
    }

    Samples click;  // a short tick
    AddTone(click, 0, 0.03, 1800, 120, 0.6, 2.1);

    Samples notify;  // two notes rising
    AddTone(notify, 0, 0.18, 784, 6, 0.45, 2);
    AddTone(notify, 0.15, 0.35, 1047, 6, 0.45, 2);

    Samples beeper;  // three short beeps
    for (int i = 0; i < 3; ++i) {
        AddTone(beeper, i * 0.25, 0.15, 1000, 0, 0.4);
    }

    Samples bell;  // one struck bell
    AddTone(bell, 0, 1.6, 880, 2.5, 0.45, 2.76);

    Samples chime;  // three notes falling
    const double notes[] = {659.3, 523.3, 392.0};
    for (int i = 0; i < 3; ++i) {
        AddTone(chime, i * 0.4, 0.9, notes[i], 3, 0.35, 2);
    }

    Samples buzzer;  // a low buzz, twice
    AddBuzz(buzzer, 0, 0.45, 220, 0.35);
    AddBuzz(buzzer, 0.6, 0.45, 220, 0.35);

    const bool ok =
        WriteWav(folder + "/PwSound1.wav", click) && WriteWav(folder + "/notify.wav", notify) &&
        WriteWav(alarms + "/Beeper.wav", beeper) && WriteWav(alarms + "/Bell.wav", bell) &&
        WriteWav(alarms + "/Chime.wav", chime) && WriteWav(alarms + "/Buzzer.wav", buzzer);
    return ok ? 0 : 1;
}
