/*
 * Holds the set of command names a page may call and checks each command by its exact name.
 */
#include "bridge/PermissionSet.h"

PermissionSet::PermissionSet(QSet<QString> allowed) : m_allowed(std::move(allowed)) {}

PermissionSet PermissionSet::mainWindow()
{
    // Of the commands that the shell, HTTP and store command sets register, all are listed here
    // except window_set_title and window_set_size. allows answers false for any name that is not
    // in this list, so those two stay uncallable by this window's page.
    return PermissionSet({
        // application information
        "app_version", "app_name", "app_identifier", "app_shell_version", "app_bundle_type",
        "app_supports_multiple_windows",
        // events
        "event_listen", "event_unlisten", "event_emit", "event_emit_to",
        // window: read-only queries and the title bar's actions
        "window_inner_size", "window_outer_size", "window_outer_position", "window_scale_factor",
        "window_is_maximized", "window_is_minimized", "window_is_fullscreen", "window_is_focused",
        "window_is_visible", "window_title", "window_theme", "window_cursor_position", "window_monitors",
        "window_minimize", "window_maximize", "window_unmaximize", "window_toggle_maximize", "window_close",
        "window_focus", "window_start_dragging", "window_toggle_devtools",
        // deep link
        "deep_link_get_current",
        // HTTP client (further limited by the URL scope)
        "http_fetch", "http_fetch_send", "http_fetch_read_body", "http_fetch_cancel", "http_fetch_cancel_body",
        // opener
        "opener_open_url", "opener_reveal_item",
        // process
        "process_exit", "process_restart",
        // key-value store
        "store_get", "store_has", "store_keys", "store_entries", "store_length", "store_set", "store_delete",
        "store_clear",
    });
}
