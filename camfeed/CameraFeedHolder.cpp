/*
 * Makes the feed without throwing, so the calls below check for null before using it.
 */
#include "camfeed/CameraFeedHolder.h"
#include <new>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

CCameraFeedHolder::CCameraFeedHolder() : feed_(new (std::nothrow) CCameraFeed) {}

CCameraFeedHolder::~CCameraFeedHolder() { Reset(); }

void CCameraFeedHolder::Reset() {
    if (!feed_) return;
    // Called without the lock: StopRetries may wait for the retry thread, which takes the link's
    // lock before it ends.
    feed_->StopRetries();
    {
        Guard guard(feed_->Lock());
        feed_->Close();
    }
    feed_->CloseMutexes();
    feed_.reset();
}

bool CCameraFeedHolder::GetFrame(BYTE* frame, int width, int height, int stride) {
    return feed_ && feed_->GetFrame(frame, width, height, stride);
}

void CCameraFeedHolder::Close() {
    if (!feed_) return;
    Guard guard(feed_->Lock());
    feed_->Close();
}

}  // namespace ov::camfeed
