// The page side of the desktop program: host detection, command calls, host
// events, the window's title-bar actions, the HTTP adapter and window.desktopAPI.
export { isDesktopHost } from './ipc/hostTransport';
export { invoke } from './ipc/invoke';
export { listen } from './ipc/listen';
export { Channel } from './ipc/Channel';
export { appWindow } from './window/appWindow';
export { nativeHttpAdapter, createNativeHttpAdapter } from './http/nativeHttpAdapter';
export { hostFetch } from './http/hostFetch';
export { installDesktopBridge } from './installDesktopBridge';
export type { DesktopAPI, SmartPosRequestOptions, SmartPosResponse } from './desktopAPI/DesktopAPI';
export { titleBarMouseDown } from './window/titleBarMouseDown';
