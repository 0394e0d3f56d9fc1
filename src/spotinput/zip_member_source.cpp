/*
 * Reads one zip member front to back in one of three ways, chosen in the constructor from what the
 * directory records. Read goes through ReadAnyWay to the chosen way, and all three draw their
 * bytes from ReadFromZip, which takes the archive's lock for each call. Deflated and stored
 * members keep a running count and CRC for CheckEnd to compare at the end; the limit on a member's
 * size is applied in Read, whichever way is used.
 */
#include "zip_member_source.h"

#include "common/path_text.h"

namespace tarvonel {

namespace {

// Raw deflate bytes read from the zip at a time. Small enough to stay in the cache
// beside the inflater's tables while it reads them: 32 KB inflated the largest real
// day 5% faster than 128 KB, and 1 MB slower still.
constexpr std::size_t kRawChunk = 32 * 1024;

}  // namespace

ZipMemberSource::ZipMemberSource(std::shared_ptr<ZipArchive> archive, std::uint64_t index, const std::string& name,
                                 std::uint64_t largestMember)
    : archive_(std::move(archive)), name_(name), largestMember_(largestMember) {
    // Held to the end of the constructor, since the stat, the open and the error text all use the
    // shared archive handle.
    const std::lock_guard lock(archive_->guard_);
    zip_t* zip = archive_->handle_.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The archive may have been opened again since the listing, so the index counts only if the
    // name there still matches.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || name_ != stat.name) {
        Fail("member \"" + name_ + "\" is gone");
    }
    size_ = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    // Decoding here needs the size, the CRC and the method all recorded; with one missing, or with
    // encryption, the member stays with libzip.
    const bool knowsCrc = (stat.valid & ZIP_STAT_CRC) && (stat.valid & ZIP_STAT_SIZE) &&
                          (stat.valid & ZIP_STAT_COMP_METHOD);
    const bool plain = !(stat.valid & ZIP_STAT_ENCRYPTION_METHOD) || stat.encryption_method == ZIP_EM_NONE;
    if (knowsCrc && plain && stat.comp_method == ZIP_CM_DEFLATE) way_ = Way::Deflated;
    if (knowsCrc && plain && stat.comp_method == ZIP_CM_STORE) way_ = Way::Stored;
    expectedCrc_ = stat.crc;
    if (way_ == Way::Deflated) {
        inflater_ = MakeRawInflater();
        input_.resize(kRawChunk);
    }
    // ZIP_FL_COMPRESSED hands over the bytes as stored; without it libzip would inflate them first
    // and the inflater would be fed plain text.
    file_.reset(zip_fopen_index(zip, index, way_ == Way::ByLibzip ? 0 : ZIP_FL_COMPRESSED));
    if (!file_) Fail(name_ + ": " + zip_error_strerror(zip_get_error(zip)));
}

ZipMemberSource::~ZipMemberSource() {
    // Closing a member touches the archive's shared state as well.
    const std::lock_guard lock(archive_->guard_);
    // Closed here rather than left to the handle's own destructor, which would run after the lock
    // is released.
    file_.reset();
}

std::string ZipMemberSource::Name() const { return PathText(archive_->Path()) + ": " + name_; }

void ZipMemberSource::Fail(const std::string& reason) const { archive_->Fail(reason); }

std::size_t ZipMemberSource::Read(char* into, std::size_t size) {
    const std::size_t got = ReadAnyWay(into, size);
    inflated_ += got;
    if (inflated_ > largestMember_) Fail(TooLargeMember(name_, largestMember_));
    return got;
}

std::size_t ZipMemberSource::ReadAnyWay(char* into, std::size_t size) {
    // A zero-size request must stop here: further down, no bytes means the end of a stored member
    // or a deflate stream cut short.
    if (ended_ || size == 0) return 0;
    switch (way_) {
        case Way::Deflated: return ReadDeflated(into, size);
        case Way::Stored: return ReadStored(into, size);
        case Way::ByLibzip: break;
    }
    const std::size_t got = ReadFromZip(into, size);
    ended_ = got == 0;
    return got;
}

std::size_t ZipMemberSource::ReadFromZip(char* into, std::size_t size) {
    const std::lock_guard lock(archive_->guard_);
    const zip_int64_t got = zip_fread(file_.get(), into, size);
    if (got < 0) Fail(name_ + ": " + zip_error_strerror(zip_file_get_error(file_.get())));
    return static_cast<std::size_t>(got);
}

std::size_t ZipMemberSource::ReadDeflated(char* into, std::size_t size) {
    // Loops because a step can take input and give nothing, and a return of 0 would tell the
    // caller that the member has ended.
    for (;;) {
        if (inputPos_ == inputEnd_ && !inputDone_) {
            inputPos_ = 0;
            inputEnd_ = ReadFromZip(input_.data(), input_.size());
            inputDone_ = inputEnd_ == 0;
        }
        const RawInflater::Step step = inflater_->Inflate(input_.data() + inputPos_, inputEnd_ - inputPos_, into, size);
        inputPos_ += step.taken;
        given_ += step.given;
        if (step.status == RawInflater::Status::Damaged) Fail(name_ + ": damaged compressed data");
        if (given_ > size_) Fail(name_ + ": longer than the zip's directory says");
        if (step.status == RawInflater::Status::Ended) {
            // Checked before the last bytes are returned, so a wrong CRC raises an error in place
            // of them.
            CheckEnd(inflater_->Crc());
            return step.given;
        }
        if (step.given > 0) return step.given;
        // No progress with room to write: the input has run out before the stream's end.
        if (step.taken == 0 && (inputDone_ || inputPos_ < inputEnd_)) Fail(name_ + ": compressed data cut short");
    }
}

std::size_t ZipMemberSource::ReadStored(char* into, std::size_t size) {
    const std::size_t got = ReadFromZip(into, size);
    storedCrc_ = UpdateCrc32(storedCrc_, into, got);
    given_ += got;
    if (given_ > size_) Fail(name_ + ": longer than the zip's directory says");
    if (got == 0) CheckEnd(storedCrc_);
    return got;
}

void ZipMemberSource::CheckEnd(std::uint32_t crc) {
    ended_ = true;
    if (given_ != size_) Fail(name_ + ": shorter than the zip's directory says");
    if (crc != expectedCrc_) Fail(name_ + ": CRC error");
}

}  // namespace tarvonel
