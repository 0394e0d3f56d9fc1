#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "common/line_list.h"

namespace tarvonel::test {

// The column row that opens every RBN spot file, with either line end.
inline const std::string kSpotHeaderLf =
    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n";
inline const std::string kSpotHeaderCrLf =
    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n";

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes bytes exactly as given (no line-end conversion).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// The names of the entries of `folder`, sorted, so that a test can compare them whole.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder);
// The lines of a table file, in file order.
std::vector<std::string> LinesOf(const std::filesystem::path& file);
std::vector<std::string> LinesOf(const LineList& list);

// A file of ../shared/data/real, or an empty path when that folder is absent.
std::filesystem::path RealData(const std::string& name);
// The Windows build runs under wine (which names itself in ntdll.dll).
bool UnderWine();
std::filesystem::path Fixture(const std::string& name);

// Names each row of a parameterised test after its `name` field.
struct RowNamer {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};
inline constexpr RowNamer RowName{};

// The message of the AppError that `action` raises, or "(no error)".
template <typename Action>
std::string ErrorOf(Action&& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace tarvonel::test

// Skips the current test, with a clear message, where the real data is absent.
#define TARVONEL_REQUIRE_REAL_DATA(var, name)                                                    \
    const std::filesystem::path var = ::tarvonel::test::RealData(name);                          \
    if (var.empty()) GTEST_SKIP() << "real data " << (name) << " not found under ../shared/data/real"
