#include "byte_source.h"

#include <system_error>

#include "app_error.h"
#include "path_text.h"
#include "platform_file.h"

namespace tarvonel {

FileByteSource::FileByteSource(const std::filesystem::path& path) : path_(PathText(path)) {
    file_.reset(OpenFile(path, "rb"));
    if (!file_) throw CannotOpenFile(path_, LastSystemErrorText());
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    // Only a regular file knows its size ahead; a pipe or a device is read to its end.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        const auto size = std::filesystem::file_size(path, error);
        if (!error) size_ = static_cast<std::size_t>(size);
    }
}

std::size_t FileByteSource::Read(char* into, std::size_t size) {
    const std::size_t got = std::fread(into, 1, size, file_.get());
    if (got == 0 && std::ferror(file_.get())) throw CannotOpenFile(path_, LastSystemErrorText());
    return got;
}

}  // namespace tarvonel
