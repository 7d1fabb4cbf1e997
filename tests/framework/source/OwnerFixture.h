#pragma once
// A fake owner with an event procedure as capability 3. Capabilities made through Make count
// themselves, so TearDown sees that everything the test made was given back.
#include <gtest/gtest.h>

#include "tests/framework/CapabilityTestKit.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::captest {

template <class T>
class Counted : public T {
public:
    Counted() { ++g_live; }
    ~Counted() override { --g_live; }
};

template <class Owner>
class OwnerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        live_ = g_live;
        owner_ = new Owner;
        events_ = new FakeEventProc;
        owner_->Add(kOvCapId_EventProc, events_);
    }
    void TearDown() override {
        owner_->Detach();
        events_->Release();
        owner_->Release();
        EXPECT_EQ(g_live, live_);
    }
    template <class T>
    T* Make(u32 id) {
        T* cap = new Counted<T>;
        cap->AddRef();
        owner_->Add(id, static_cast<IOvCapability*>(cap));
        cap->Release();
        return cap;
    }

    int live_ = 0;
    Owner* owner_ = nullptr;
    FakeEventProc* events_ = nullptr;
};

}  // namespace ov::captest
