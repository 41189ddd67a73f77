// Used when the host does not say otherwise (window.__TOVU_CONFIG__.accountOrigin).
export const DEFAULT_ACCOUNT_ORIGIN = 'https://app.tovu.cloud';
