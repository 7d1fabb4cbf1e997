# The capability framework's tests (one executable).
ov_add_test(framework_capability_test
  SOURCES
    CapabilityTestKit.cpp
    CapabilitySkeletonTest.cpp
    CapabilityBaseTest.cpp
    CapabilityScalarsTest.cpp
    CapabilityListsTest.cpp
    ExposureWatcherTest.cpp
  LIBS ov_framework ov_test_device_control)
