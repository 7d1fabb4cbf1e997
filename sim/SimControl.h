#pragma once
/* Test controls of the simulated transport library OvtPTP.dll: plain C functions exported beside
 * OvDriverEntry. A test in the same process loads the library (keep it loaded for the whole test, so
 * the camera-control module's own load and unload do not reset the cameras) and resolves these by name.
 * Functions answering int return 1 for success and 0 for failure. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Transport status words the simulator answers (upper half: group, lower half: reason). */
#define OV_SIM_STATUS_BUSY 0x00010001u
#define OV_SIM_STATUS_INFO_PARTIAL 0x00010002u
#define OV_SIM_STATUS_BAD_PARAMETER 0x00011001u
#define OV_SIM_STATUS_BUFFER_TOO_SMALL 0x00011002u
#define OV_SIM_STATUS_UNKNOWN_DEVICE 0x00011003u
#define OV_SIM_STATUS_NOT_OPEN 0x00011004u
#define OV_SIM_STATUS_BAD_VERSION 0x00011006u
#define OV_SIM_STATUS_DEVICE_IN_USE 0x00011007u
#define OV_SIM_STATUS_DEVICE_GONE 0x00020005u
#define OV_SIM_STATUS_IO_FAILURE 0x00021007u
#define OV_SIM_STATUS_TIMEOUT 0x00031012u

/* The notification the transport sends an open device's callback when the camera is pulled. */
#define OV_SIM_NOTIFY_CAMERA_PULLED 0x10000004u

/* Fault targets: any device, any operation; a count of 0 keeps the fault until OvSimClearFaults. */
#define OV_SIM_ANY_DEVICE 0u
#define OV_SIM_ANY_OPERATION 0u
#define OV_SIM_FOREVER 0u

typedef struct OvSimLogEntry {
    uint32_t deviceId;
    uint32_t sessionHandle;
    uint16_t operation;
    uint16_t origin; /* 0 the host's transaction (command 5), 1 sent by the transport itself */
    uint32_t paramCount;
    uint32_t params[5];
    uint32_t dataPhase;       /* 0 none, 1 from the camera, 2 to the camera */
    uint32_t dataLength;      /* in: buffer size or bytes sent */
    uint32_t dataTransferred; /* out */
    uint16_t response;        /* PTP response code, 0 when the transport failed */
    uint16_t reserved;
    uint32_t responseParamCount;
    uint32_t responseParams[5];
    uint32_t status; /* the transport's status word for the call */
} OvSimLogEntry;

typedef struct OvSimObject {
    uint32_t handle;      /* 0: the camera picks one of handleClass */
    uint32_t handleClass; /* top five bits of the handle, used when handle is 0 (0 means 5) */
    uint16_t format;      /* PTP object format; 0 means EXIF/JPEG */
    uint16_t reserved;
    uint32_t width, height;  /* 0: the camera's picture-size setting */
    const char* fileName;    /* null: the camera names it */
    const char* captureDate; /* YYYYMMDDThhmmss; null: the camera's clock */
    const uint8_t* data;     /* null: a JPEG the camera paints (or synthesised bytes when size is set); with
                                dataSize and size 0, an object of no bytes (its ObjectInfo says size 0) */
    uint64_t dataSize;
    const uint8_t* thumb; /* null: a 160 x 120 JPEG the camera paints */
    uint32_t thumbSize;
    uint32_t deleteRefused; /* 1: deletion from camera memory answers access denied */
    uint64_t size;          /* size the camera reports when data is null (0: the data's size) */
    uint32_t storageId;     /* 0: camera memory, freed once a read has sent its last byte */
    uint32_t noThumbnail;   /* 1: the object has no thumbnail (GetThumb answers 0x2010) */
} OvSimObject;

typedef struct OvSimCameraState {
    uint32_t present;
    uint32_t openSessions;
    uint32_t ptpSessionOpen;
    uint32_t liveViewOn;
    uint32_t liveViewFrames;
    uint32_t controlMode; /* last parameter of the control-mode operation */
    uint32_t cameraLock;  /* last parameter of the camera-mode operation */
    uint32_t pendingEvents;
    uint32_t objectCount;
    uint32_t busyPolls;
    uint64_t liveViewMakingMicros; /* time spent painting and encoding the live-view pictures served */
} OvSimCameraState;

/* Whole simulator. */
int OvSimReset(void); /* no cameras, faults, log; transfer limit 0 */
int OvSimLoadScenario(const char* path);
int OvSimSetMaxTransferSize(uint32_t bytes); /* answered by the next open (command 1) */

/* Cameras. */
/* Model: null or "" for the default (plover, the first family); curlew, curlew30, curlew35 or curlew50 for a
 * body of the second family (sim/README.md). 0 on failure. */
uint32_t OvSimAddCamera(const char* model);
/* Pulls the cable: the transport stops listing the camera, its open sessions get the pulled notification
 * and fail every later transaction for good, and the camera's own PTP session ends. */
int OvSimRemoveCamera(uint32_t deviceId);
/* The same without the notification: the transport loses the device without a word, and its open sessions
 * answer "unknown device" to every later transaction. */
int OvSimLoseCamera(uint32_t deviceId);
/* Plugs a pulled camera in again: the same camera (settings, pictures) under a new device id, listed
 * again and ready for a new session; 0 when the id names no pulled camera. */
uint32_t OvSimPlugInCamera(uint32_t pulledDeviceId);
int OvSimNotify(uint32_t deviceId, uint32_t notification); /* to the callbacks of the device's open sessions */
uint32_t OvSimCameraIds(uint32_t* ids, uint32_t capacity); /* returns the number of cameras */
int OvSimGetCameraState(uint32_t deviceId, OvSimCameraState* state);
/* The readiness operation (0x90C8) answers busy for the next `polls` calls. */
int OvSimSetBusyPolls(uint32_t deviceId, uint32_t polls);
/* 1: the camera reports a host's own property writes as a real camera does, with a 0x4006 event for
 * each SetDevicePropValue that changes a value; 0 (the start): it reports only its own changes. */
int OvSimAnnounceHostWrites(uint32_t deviceId, int on);

/* Properties, changed as the camera itself would (a 0x4006 event when the value changes). */
int OvSimSetProperty(uint32_t deviceId, uint16_t code, int64_t value);
int OvSimSetPropertyText(uint32_t deviceId, uint16_t code, const char* text);
int OvSimSetPropertyValues(uint32_t deviceId, uint16_t code, const int64_t* values, uint32_t count);
int OvSimGetProperty(uint32_t deviceId, uint16_t code, int64_t* value);
int OvSimGetPropertyText(uint32_t deviceId, uint16_t code, char* text, uint32_t size);

/* Events and objects. */
int OvSimQueueEvent(uint32_t deviceId, uint16_t code, uint32_t paramCount, const uint32_t* params);
uint32_t OvSimAddObject(uint32_t deviceId, const OvSimObject* object, uint16_t announceEvent); /* 0 on failure */
int OvSimRemoveObject(uint32_t deviceId, uint32_t handle);
int OvSimObjectExists(uint32_t deviceId, uint32_t handle);

/* Faults. */
int OvSimFailResponse(uint32_t deviceId, uint16_t operation, uint16_t responseCode, uint32_t paramCount,
                      const uint32_t* params, uint32_t count);
/* The next `skip` calls of the operation are answered as usual, the `count` after them with the response
 * code (a camera that turns busy in the middle of a read, for example). */
int OvSimFailResponseAfter(uint32_t deviceId, uint16_t operation, uint16_t responseCode, uint32_t skip, uint32_t count);
int OvSimFailTransport(uint32_t deviceId, uint16_t operation, uint32_t status, uint32_t count);
int OvSimFailCommand(uint32_t deviceId, uint32_t command, uint32_t status, uint32_t count);
int OvSimTruncateData(uint32_t deviceId, uint16_t operation, uint32_t length, uint32_t count);
int OvSimCorruptData(uint32_t deviceId, uint16_t operation, uint32_t offset, uint8_t value, uint32_t count);
int OvSimDelay(uint32_t deviceId, uint16_t operation, uint32_t milliseconds, uint32_t count);
/* The camera's data of the operation is replaced by these bytes (the response stays the camera's). */
int OvSimReplaceData(uint32_t deviceId, uint16_t operation, const uint8_t* data, uint32_t size, uint32_t count);
int OvSimClearFaults(void);

/* Transaction log. The count is of all calls since the last clear; a long run's oldest entries are
   dropped and no longer read, and a position always names the same call. */
uint32_t OvSimLogCount(void);
int OvSimLogRead(uint32_t index, OvSimLogEntry* entry);
int OvSimLogClear(void);

/* How often the transport has been opened (command 1) since the library was loaded; a reset keeps it. */
uint32_t OvSimTransportOpens(void);

#ifdef __cplusplus
}
#endif
