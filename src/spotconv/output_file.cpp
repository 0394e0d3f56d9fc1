#include "output_file.h"

#include <random>
#include <system_error>

#include "common/app_error.h"
#include "common/byte_source.h"
#include "common/platform_file.h"

namespace tarvonel {

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
    // A random tail keeps two writers of one folder off each other's temp file.
    std::random_device random;
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(random() % 1000000);
    FileHandle file(OpenFile(temp, "wb"));
    if (!file) throw CannotCreateFile(path.string(), LastSystemErrorText());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fflush(file.get()) == 0;
    const std::string error = written ? std::string() : LastSystemErrorText();
    const bool closed = std::fclose(file.release()) == 0;
    std::error_code renameError;
    if (written && closed) std::filesystem::rename(temp, path, renameError);
    if (!written || !closed || renameError) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw CannotCreateFile(path.string(), !written ? error : renameError ? renameError.message() : LastSystemErrorText());
    }
}

}  // namespace tarvonel
