// The functions of libfprint (and of the GObject and GIO libraries it brings) the fingerprint reader
// calls, each passing the call on to the library loaded on first use (see BibliotecaSobDemanda.h):
// a run with no reader configured, or a login without one, never maps libfprint, GUdev, GUsb,
// libusb and NSS. GLib itself is the Qt event loop's and stays linked.
#include "BibliotecaSobDemanda.h"

#include <fprint.h>
#include <gio/gio.h>

// FP makes real stand for the function of the same name in the library that BRAVENT_REPASSAR loads
// on first use. Each wrapper below passes its arguments through unchanged and returns the result.
#define FP(nome) BRAVENT_REPASSAR("fprint-2", 2, nome)

extern "C" {

FpContext* fp_context_new(void) {
    FP(fp_context_new);
    return real();
}

GPtrArray* fp_context_get_devices(FpContext* context) {
    FP(fp_context_get_devices);
    return real(context);
}

// The FP_DEVICE cast used on the listed devices depends on this type function.
GType fp_device_get_type(void) {
    FP(fp_device_get_type);
    return real();
}

// The two device quarks back FP_DEVICE_ERROR and FP_DEVICE_RETRY, which capturar matches errors
// against.
GQuark fp_device_error_quark(void) {
    FP(fp_device_error_quark);
    return real();
}

GQuark fp_device_retry_quark(void) {
    FP(fp_device_retry_quark);
    return real();
}

const gchar* fp_device_get_name(FpDevice* device) {
    FP(fp_device_get_name);
    return real(device);
}

gboolean fp_device_is_open(FpDevice* device) {
    FP(fp_device_is_open);
    return real(device);
}

FpFingerStatusFlags fp_device_get_finger_status(FpDevice* device) {
    FP(fp_device_get_finger_status);
    return real(device);
}

gboolean fp_device_has_feature(FpDevice* device, FpDeviceFeature feature) {
    FP(fp_device_has_feature);
    return real(device, feature);
}

gboolean fp_device_open_sync(FpDevice* device, GCancellable* cancellable, GError** error) {
    FP(fp_device_open_sync);
    return real(device, cancellable, error);
}

gboolean fp_device_close_sync(FpDevice* device, GCancellable* cancellable, GError** error) {
    FP(fp_device_close_sync);
    return real(device, cancellable, error);
}

FpPrint* fp_device_enroll_sync(FpDevice* device, FpPrint* template_print, GCancellable* cancellable,
                               FpEnrollProgress progress_cb, gpointer progress_data, GError** error) {
    FP(fp_device_enroll_sync);
    return real(device, template_print, cancellable, progress_cb, progress_data, error);
}

// The identification blocks until the scan ends, and the match callback and cancellable passed in
// are used during that call.
gboolean fp_device_identify_sync(FpDevice* device, GPtrArray* prints, GCancellable* cancellable,
                                 FpMatchCb match_cb, gpointer match_data, FpPrint** match, FpPrint** print,
                                 GError** error) {
    FP(fp_device_identify_sync);
    return real(device, prints, cancellable, match_cb, match_data, match, print, error);
}

FpPrint* fp_print_new(FpDevice* device) {
    FP(fp_print_new);
    return real(device);
}

void fp_print_set_finger(FpPrint* print, FpFinger finger) {
    FP(fp_print_set_finger);
    real(print, finger);
}

gboolean fp_print_serialize(FpPrint* print, guchar** data, gsize* length, GError** error) {
    FP(fp_print_serialize);
    return real(print, data, length, error);
}

FpPrint* fp_print_deserialize(const guchar* data, gsize length, GError** error) {
    FP(fp_print_deserialize);
    return real(data, length, error);
}

// GObject functions the reader calls are forwarded to the same loaded library as libfprint's own.
void g_object_unref(gpointer object) {
    FP(g_object_unref);
    real(object);
}

// g_signal_connect is a GLib macro over g_signal_connect_data, so this is the function that has to
// be forwarded.
gulong g_signal_connect_data(gpointer instance, const gchar* detailed_signal, GCallback c_handler,
                             gpointer data, GClosureNotify destroy_data, GConnectFlags connect_flags) {
    FP(g_signal_connect_data);
    return real(instance, detailed_signal, c_handler, data, destroy_data, connect_flags);
}

void g_signal_handler_disconnect(gpointer instance, gulong handler_id) {
    FP(g_signal_handler_disconnect);
    real(instance, handler_id);
}

// With GObject's type checks enabled, the FP_DEVICE cast expands to this call, so it is forwarded
// as well.
GTypeInstance* g_type_check_instance_cast(GTypeInstance* instance, GType iface_type) {
    FP(g_type_check_instance_cast);
    return real(instance, iface_type);
}

// Each capture makes a new cancellable, which the time-out cancels and capturar then releases.
GCancellable* g_cancellable_new(void) {
    FP(g_cancellable_new);
    return real();
}

void g_cancellable_cancel(GCancellable* cancellable) {
    FP(g_cancellable_cancel);
    real(cancellable);
}

// Backs G_IO_ERROR, which capturar uses to recognise time-outs and cancellations.
GQuark g_io_error_quark(void) {
    FP(g_io_error_quark);
    return real();
}

} // extern "C"
