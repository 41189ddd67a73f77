// The part of the browser's USB device access that raw printing uses.
export type UsbEndpoint = { endpointNumber: number; direction: 'in' | 'out' };

export type UsbPrinterDevice = {
  vendorId: number;
  configuration: { interfaces: Array<{ alternate: { endpoints: UsbEndpoint[] } }> } | null;
  open(): Promise<void>;
  selectConfiguration(value: number): Promise<void>;
  claimInterface(number: number): Promise<void>;
  transferOut(endpointNumber: number, data: Uint8Array): Promise<unknown>;
  close(): Promise<void>;
};

export type UsbAccess = {
  getDevices(): Promise<UsbPrinterDevice[]>;
  requestDevice(options: { filters: unknown[] }): Promise<UsbPrinterDevice>;
};
