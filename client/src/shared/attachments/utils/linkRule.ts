/** Optional scheme, dot-terminated name parts, a last part of two or more, an optional path. */
const LINK_RULE = /^(https?:\/\/)?([\p{L}\d_-]+\.)+[\p{L}\d_-]{2,}(\/[\p{L}\d\-._~:/?#[\]@!$&'()*+,;=%]*)?$/u;

export const isValidLink = (link: string) => LINK_RULE.test(link.trim());
